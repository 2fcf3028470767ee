/*
 * Reserves clones of the touch effect on waking and takes one from the same pool for each effect
 * placed.
 */
#include "game/Touch/AnimationEffectCreator.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/assets/ClonePool.h"

void AnimationEffectCreator::Fields(engine::FieldList& f) { f.Add("touchEffect", &AnimationEffectCreator::touchEffect); }

void AnimationEffectCreator::Awake() {
    // A missing template passes here and becomes an error once an effect is asked for.
    if (touchEffect) engine::ClonePool::For(touchEffect).Reserve(kEffectsReady);
}

void AnimationEffectCreator::CreateAnimEffect(const glm::vec3& position) {
    if (!touchEffect) throw engine::Error("AnimationEffectCreator on \"" + gameObject().Path() + "\" has no touchEffect");
    engine::ClonePool::For(touchEffect).Take(position, glm::quat(1, 0, 0, 0));
}
