/*
 * Throws out small particles and moves them until their life runs out. Play resets the emission
 * clock and emits the burst; Step then turns the rate into whole particles, moves those in flight
 * and drops the expired. Both go through Emit, which asks EmitPoint for a start position and picks
 * a heading. Random numbers and the reduced-motion setting come from EffectWorld, which the
 * emitter joins in OnEnable and leaves in OnDisable.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectWorld.h"

namespace engine {

// The strings are the keys and enum words that documents use, so renaming one breaks the documents
// that contain it.
void ParticleEmitter::Fields(FieldList& f) {
    f.Add("playOnEnable", &ParticleEmitter::playOnEnable);
    f.Add("burst", &ParticleEmitter::burst);
    f.Add("rate", &ParticleEmitter::rate);
    f.Add("duration", &ParticleEmitter::duration);
    f.Add("maxParticles", &ParticleEmitter::maxParticles);
    f.Add("shape", &ParticleEmitter::shape,
          {{"Point", Shape::Point}, {"Sphere", Shape::Sphere}, {"Ring", Shape::Ring}, {"Box", Shape::Box}});
    f.Add("radius", &ParticleEmitter::radius);
    f.Add("boxSize", &ParticleEmitter::boxSize);
    f.Add("direction", &ParticleEmitter::direction);
    f.Add("spread", &ParticleEmitter::spread);
    f.Add("lifetime", &ParticleEmitter::lifetime);
    f.Add("speed", &ParticleEmitter::speed);
    f.Add("size", &ParticleEmitter::size);
    f.Add("endSize", &ParticleEmitter::endSize);
    f.Add("spin", &ParticleEmitter::spin);
    f.Add("gravity", &ParticleEmitter::gravity);
    f.Add("drag", &ParticleEmitter::drag);
    f.Add("startColor", &ParticleEmitter::startColor);
    f.Add("endColor", &ParticleEmitter::endColor);
    f.Add("sprite", &ParticleEmitter::sprite,
          {{"Dot", Sprite::Dot},
           {"Spark", Sprite::Spark},
           {"Star", Sprite::Star},
           {"Shard", Sprite::Shard},
           {"Ring", Sprite::Ring},
           {"Flash", Sprite::Flash}});
    f.Add("additive", &ParticleEmitter::additive);
    f.Add("flash", &ParticleEmitter::flash);
    f.Add("stopAction", &ParticleEmitter::stopAction,
          {{"None", StopAction::None}, {"Disable", StopAction::Disable}, {"Destroy", StopAction::Destroy}});
}

void ParticleEmitter::Awake() {
    // A document's count is checked where it is used: never more than a few thousand a burst.
    maxParticles = std::clamp(maxParticles, 0, 4096);
    // The clamp has to come first: a negative count cast to size_t would be enormous. A count
    // below kReserved changes nothing, as reserve does not shrink.
    particles_.reserve(static_cast<size_t>(maxParticles));
}

void ParticleEmitter::OnEnable() {
    Engine::Current().Module<EffectWorld>().Add(*this);
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    // The module may already be gone at shutdown, so it is looked up and tested here.
    if (auto* w = Engine::Current().FindModule<EffectWorld>()) w->Remove(*this);
    particles_.clear();
    emitting_ = false;
}

// Particles already in flight stay, and count towards maxParticles when the new burst is emitted.
void ParticleEmitter::Play() {
    stopped_ = false;
    emitTime_ = carry_ = 0;
    EffectWorld& w = Engine::Current().Module<EffectWorld>();
    if (flash && w.reducedMotion()) {
        emitting_ = false;
        return;
    }
    // A pure burst (rate or duration 0) is not emitting, so finished() turns true as soon as its
    // last particle dies.
    emitting_ = rate > 0 && duration > 0;
    // Halved rounding up: a burst of 5 becomes 3, and a burst of 1 still shows one particle.
    Emit(w.reducedMotion() ? (burst + 1) / 2 : burst);
}

// Returns a world position and sets `outwards` to the unit direction away from the centre, or to
// zero for a point, which has none.
glm::vec3 ParticleEmitter::EmitPoint(glm::vec3& outwards) const {
    EffectWorld& w = Engine::Current().Module<EffectWorld>();
    const Transform& t = transform();
    const glm::vec3 centre = t.position();
    outwards = glm::vec3(0);
    switch (shape) {
        case Shape::Sphere: {
            // A direction uniform over the sphere.
            const float z = w.Random01() * 2 - 1, a = w.Random01() * glm::two_pi<float>();
            // The radius of the circle at height z: z = 0.6 gives r = 0.8. The max keeps rounding
            // from handing sqrt a negative number.
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            outwards = {r * std::cos(a), r * std::sin(a), z};
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // draw of 0.125 lands at half the radius, and the inner half holds an eighth of the
            // volume.
            return centre + outwards * radius * std::cbrt(w.Random01());
        }
        case Shape::Ring: {
            // In the view's plane (x, y), as a shock wave reads from the camera.
            const float a = w.Random01() * glm::two_pi<float>();
            outwards = {std::cos(a), std::sin(a), 0};
            return centre + outwards * radius;
        }
        case Shape::Box: {
            const glm::vec3 local((w.Random01() - 0.5f) * boxSize.x, (w.Random01() - 0.5f) * boxSize.y,
                                  (w.Random01() - 0.5f) * boxSize.z);
            // The 1 in w lets the matrix apply the object's position as well as its rotation and
            // scale.
            const glm::vec3 p = glm::vec3(t.localToWorldMatrix() * glm::vec4(local, 1));
            const glm::vec3 d = p - centre;
            const float len = glm::length(d);
            outwards = len > 1e-5f ? d / len : glm::vec3(0, 1, 0);
            return p;
        }
        case Shape::Point:
        default:
            return centre;
    }
}

void ParticleEmitter::Emit(int count) {
    EffectWorld& w = Engine::Current().Module<EffectWorld>();
    const float calm = w.reducedMotion() ? 0.6f : 1.0f;
    // A direction too short to normalise falls back to straight up instead of producing NaN.
    const glm::vec3 dir = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    // Two axes across `dir`, for the cone.
    const glm::vec3 helper = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The helper is switched when `dir` is nearly vertical, because the cross product of parallel
    // vectors is zero and cannot be normalised. `v` needs no normalising: `dir` and `u` are
    // perpendicular unit vectors.
    const glm::vec3 u = glm::normalize(glm::cross(dir, helper)), v = glm::cross(dir, u);
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        glm::vec3 outwards;
        const glm::vec3 at = EmitPoint(outwards);
        glm::vec3 heading;
        // `outwards` is either about 1 long or zero, so 0.5 tells the two apart.
        if ((shape == Shape::Sphere || shape == Shape::Ring) && glm::length(outwards) > 0.5f) {
            heading = outwards;
        } else {
            // Uniform over the cap of the cone around `dir`.
            const float z = 1 - w.Random01() * (1 - cosMax), a = w.Random01() * glm::two_pi<float>();
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            heading = dir * z + (u * std::cos(a) + v * std::sin(a)) * r;
        }
        Particle p;
        p.position = at;
        p.velocity = heading * w.Range(speed) * calm;
        p.age = 0;
        // The floor keeps a life above zero, since ColorAt divides by it.
        p.life = std::max(0.01f, w.Range(lifetime));
        p.size = w.Range(size);
        p.rotation = w.Random01() * 360.0f;
        p.spin = w.Range(spin) * calm;
        particles_.push_back(p);
        ++emittedTotal_;
    }
}

void ParticleEmitter::Step(float dt) {
    if (dt <= 0) return;
    if (emitting_) {
        // Just the part of the frame inside the duration counts: with 0.05 s left, a frame of 0.1
        // s emits for 0.05 s.
        const float step = std::min(dt, std::max(0.0f, duration - emitTime_));
        carry_ += rate * step;
        // The fraction is carried over so that low rates are kept: at 30 a second and steps of
        // 0.05 s, the first makes 1.5 and emits 1, the next makes 2.0 and emits 2.
        const int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        if (n > 0) Emit(Engine::Current().Module<EffectWorld>().reducedMotion() ? (n + 1) / 2 : n);
        emitTime_ += dt;
        if (emitTime_ >= duration) emitting_ = false;
    }
    // Held at zero so that a long frame with strong drag stops a particle rather than reversing
    // it.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // Swap and pop: the order of particles means nothing.
            p = particles_.back();
            particles_.pop_back();
            // `i` stays put, because the particle just moved into this slot has not been stepped
            // yet.
            continue;
        }
        // Velocity is updated before position, so the move below uses this step's gravity and
        // drag.
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
    // The share of life used up: age 0.5 of life 2 gives 0.25, and an alpha going from 1 to 0 is
    // then 0.75.
    const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
    return {startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
}

}  // namespace engine
