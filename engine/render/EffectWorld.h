#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;
class ParticleEmitter;

// The visual effects' state: the particle emitters it moves once a frame (after the late-frame
// hooks, by the frame's scaled time, so a paused game freezes them), the main camera's shake, and
// the reduced-motion switch both obey. Its random numbers are its own: effects never change what
// the game draws from the engine's random source, so runs and replays repeat.
class EffectWorld final : public EngineModule {
  public:
    explicit EffectWorld(Engine&);

    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }
    int particleCount() const;

    // Reduced motion: no shake, no flashes, calmer bursts.
    void SetReducedMotion(bool on) { reducedMotion_ = on; }
    bool reducedMotion() const { return reducedMotion_; }

    // Shakes the main camera by up to `amplitude` world units, dying away over `seconds`; a
    // stronger shake takes over a weaker one. Nothing under reduced motion.
    void Shake(float amplitude, float seconds);
    // The main camera's offset in its own plane (x right, y up) this frame.
    glm::vec2 shakeOffset() const { return shakeOffset_; }
    bool shaking() const { return shakeLeft_ > 0; }

    // Uniform in [0, 1).
    float Random01();
    float Range(glm::vec2 minMax) { return minMax.x + (minMax.y - minMax.x) * Random01(); }

    void Add(ParticleEmitter& e);
    void Remove(ParticleEmitter& e);
    void AfterLateUpdate() override;

  private:
    bool TreeFinished(const class SceneObject& o) const;
    std::vector<ParticleEmitter*> emitters_;
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    bool reducedMotion_ = false;
    float shakeAmplitude_ = 0, shakeTime_ = 0, shakeLeft_ = 0, shakePhase_ = 0;
    glm::vec2 shakeOffset_{0, 0};
};

}  // namespace engine
