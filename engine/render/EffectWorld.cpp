#include "engine/render/EffectWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

EffectWorld::EffectWorld(Engine&) {
    emitters_.reserve(64);
    SetIdle(kAfterLateUpdatePhase, true);
}

int EffectWorld::particleCount() const {
    int n = 0;
    for (const ParticleEmitter* e : emitters_) n += static_cast<int>(e->particles().size());
    return n;
}

float EffectWorld::Random01() {
    // xorshift64*: cheap, and apart from the game's random source.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void EffectWorld::Shake(float amplitude, float seconds) {
    if (reducedMotion_ || amplitude <= 0 || seconds <= 0) return;
    const float now = shakeTime_ > 0 ? shakeAmplitude_ * shakeLeft_ / shakeTime_ : 0;
    if (amplitude < now) return;
    shakeAmplitude_ = amplitude;
    shakeTime_ = shakeLeft_ = seconds;
    SetIdle(kAfterLateUpdatePhase, false);
}

void EffectWorld::Add(ParticleEmitter& e) {
    if (e.listIndex_ >= 0) return;
    e.listIndex_ = static_cast<int>(emitters_.size());
    emitters_.push_back(&e);
    SetIdle(kAfterLateUpdatePhase, false);
}

void EffectWorld::Remove(ParticleEmitter& e) {
    if (e.listIndex_ < 0) return;
    const auto i = static_cast<size_t>(e.listIndex_);
    emitters_[i] = emitters_.back();
    emitters_[i]->listIndex_ = e.listIndex_;
    emitters_.pop_back();
    e.listIndex_ = -1;
}

bool EffectWorld::TreeFinished(const SceneObject& root) const {
    // An effect is one object or a small tree of them, each with its emitters: what is still
    // going on under it is found on the list, which holds only the enabled ones.
    for (const ParticleEmitter* e : emitters_) {
        if (e->finished()) continue;
        for (const Transform* t = &e->transform(); t; t = t->parent())
            if (&t->gameObject() == &root) return false;
    }
    return true;
}

void EffectWorld::AfterLateUpdate() {
    const auto dt = static_cast<float>(Time::deltaTime());
    if (shakeLeft_ > 0) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        shakePhase_ += dt;
        const float k = shakeTime_ > 0 ? shakeLeft_ / shakeTime_ : 0;
        const float a = shakeAmplitude_ * k * k;
        // Two incommensurate wobbles: a shake, not a circle.
        shakeOffset_ = {a * std::sin(shakePhase_ * 71.0f), a * std::sin(shakePhase_ * 53.0f + 1.3f)};
        if (shakeLeft_ <= 0) shakeOffset_ = {0, 0};
    }
    if (reducedMotion_) shakeOffset_ = {0, 0};
    // By index: a stop action may disable an emitter, which takes it off the list.
    for (size_t i = 0; i < emitters_.size(); ++i) emitters_[i]->Step(dt);
    for (size_t i = emitters_.size(); i-- > 0;) {
        if (i >= emitters_.size()) continue;
        ParticleEmitter& e = *emitters_[i];
        if (e.stopAction == ParticleEmitter::StopAction::None || e.stopped_ || e.gameObject().destroyRequested()) continue;
        if (!TreeFinished(e.gameObject())) continue;
        e.stopped_ = true;
        if (e.stopAction == ParticleEmitter::StopAction::Destroy)
            Destroy(e.gameObject());
        else
            e.gameObject().SetActive(false);
    }
    if (emitters_.empty() && shakeLeft_ <= 0) SetIdle(kAfterLateUpdatePhase, true);
}

}  // namespace engine
