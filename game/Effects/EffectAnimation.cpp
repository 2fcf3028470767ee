/*
 * Scales its object linearly over time, then reports the end once to the AnimationEffect beside
 * it, which may destroy the object.
 */
#include "game/Effects/EffectAnimation.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Effects/AnimationEffect.h"

void EffectAnimation::Fields(engine::FieldList& f) {
    f.Add("duration", &EffectAnimation::duration);
    f.Add("fromScale", &EffectAnimation::fromScale);
    f.Add("toScale", &EffectAnimation::toScale);
}

void EffectAnimation::Update() {
    if (ended_) return;
    elapsed += static_cast<float>(engine::Time::deltaTime());
    // A duration of 0 or less goes straight to toScale and ends at the first update.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    transform().SetLocalScale(fromScale + (toScale - fromScale) * t);
    if (t < 1.0f) return;
    // Later updates return early until Rewind clears this.
    ended_ = true;
    if (auto* effect = GetComponent<AnimationEffect>()) effect->AnimationEnd();
}
