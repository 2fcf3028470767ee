/*
 * Destroys the effect's object when its animation reports the end, or leaves it when
 * destroyAftherEnd is off.
 */
#include "game/Effects/AnimationEffect.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

void AnimationEffect::Fields(engine::FieldList& f) { f.Add("destroyAftherEnd", &AnimationEffect::destroyAftherEnd); }

void AnimationEffect::AnimationEnd() {
    if (destroyAftherEnd) engine::Destroy(gameObject());
}
