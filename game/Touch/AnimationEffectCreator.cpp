#include "game/Touch/AnimationEffectCreator.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"

void AnimationEffectCreator::Fields(engine::FieldList& f) { f.Add("touchEffect", &AnimationEffectCreator::touchEffect); }

void AnimationEffectCreator::CreateAnimEffect(const glm::vec3& position) {
    engine::Instantiate(*touchEffect, position, glm::quat(1, 0, 0, 0));
}
