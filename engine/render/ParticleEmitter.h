#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class FieldList;
class SceneObject;

// Short bursts of small camera-facing quads (pieces, sparks, stars, a ring, a flash), described by
// its fields in documents. The engine moves them (headless too); the window frontend draws every
// emitter's particles together from one atlas of sprites. Particles live in world space from the
// moment they are emitted, so a moving emitter leaves them behind.
class ParticleEmitter final : public Component {
  public:
    enum class Shape : std::int32_t { Point = 0, Sphere = 1, Ring = 2, Box = 3 };
    // Cells of the frontend's particle atlas.
    enum class Sprite : std::int32_t { Dot = 0, Spark = 1, Star = 2, Shard = 3, Ring = 4, Flash = 5 };
    enum class StopAction : std::int32_t { None = 0, Disable = 1, Destroy = 2 };

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age, life;
        float size;
        float rotation, spin;  // degrees, degrees a second
    };

    bool playOnEnable = true;
    int burst = 16;  // emitted at once by Play
    float rate = 0;  // a second while emitting, for `duration` seconds
    float duration = 0;
    int maxParticles = 64;
    Shape shape = Shape::Point;
    float radius = 0;            // sphere and ring
    glm::vec3 boxSize{1, 1, 1};  // box, in the object's units (its scale counts)
    glm::vec3 direction{0, 1, 0};
    float spread = 180;  // degrees off `direction`; sphere and ring throw outwards instead
    glm::vec2 lifetime{0.5f, 1.0f};
    glm::vec2 speed{1, 3};
    glm::vec2 size{0.1f, 0.2f};
    float endSize = 1;  // size at the end of a life, times the start size
    glm::vec2 spin{0, 0};
    float gravity = 0;  // world units a second squared, downwards
    float drag = 0;     // share of the speed lost a second
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    Sprite sprite = Sprite::Dot;
    bool additive = false;  // light that adds up (sparks, flashes) instead of covering
    bool flash = false;     // a flash of light: left out when motion is reduced
    StopAction stopAction = StopAction::None;

    // Room for the particles of the game's effects is made with the clone, so that the frame an
    // effect starts in allocates nothing; a larger maxParticles grows it once, when it wakes.
    ParticleEmitter() { particles_.reserve(kReserved); }
    static constexpr size_t kReserved = 64;

    static void Fields(FieldList& f);

    // Starts emitting afresh: the burst now, then the rate for the duration. Under reduced motion a
    // flash emits nothing and every other burst is smaller and slower.
    void Play();
    // Stops emitting; particles in flight live on.
    void Stop() { emitting_ = false; }
    // Emits `count` particles now (within maxParticles).
    void Emit(int count);
    void Clear() { particles_.clear(); }

    const std::vector<Particle>& particles() const { return particles_; }
    bool emitting() const { return emitting_; }
    // Nothing in flight and nothing more to emit.
    bool finished() const { return !emitting_ && particles_.empty(); }
    // Particles emitted since this emitter was made (tests, effects' counts).
    long emittedTotal() const { return emittedTotal_; }
    Color ColorAt(const Particle& p) const;

    // Moves the particles on by `dt` seconds; called by EffectWorld.
    void Step(float dt);

    void Rewind() {
        particles_.clear();
        emitting_ = false;
        emitTime_ = carry_ = 0;
        stopped_ = false;
    }
    void RestartInPlace() override { Rewind(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class EffectWorld;
    glm::vec3 EmitPoint(glm::vec3& outwards) const;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool stopped_ = false;  // its stop action ran
    float emitTime_ = 0, carry_ = 0;
    long emittedTotal_ = 0;
    int listIndex_ = -1;
};

}  // namespace engine
