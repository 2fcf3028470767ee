/*
 * Puts one interface over a 2D body whether or not its Box2D body exists. While body_ is null,
 * velocities and forces are kept in the pending fields and the position is read from the
 * transform; after that, calls go straight to Box2D. Angles are degrees here and radians in Box2D,
 * so they are converted on each crossing.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Fields(FieldList& f) {
    f.Add(
        "bodyType", &Rigidbody2D::bodyType,
        {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}});
    f.Add("mass", &Rigidbody2D::mass);
    f.Add("gravityScale", &Rigidbody2D::gravityScale);
    f.Add("drag", &Rigidbody2D::drag);
    f.Add("angularDrag", &Rigidbody2D::angularDrag);
    f.Add("freezeRotation", &Rigidbody2D::freezeRotation);
}

void Rigidbody2D::OnEnable() {
    world_ = &Engine::Current().Module<PhysicsWorld2D>();
    world_->Add(*this);
}

void Rigidbody2D::OnDisable() {
    // worldIndex_ starts at -1, so a component that was not registered is not taken out of the
    // world.
    if (world_ && worldIndex_ >= 0) world_->Remove(*this);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return body_ ? glm::degrees(body_->GetAngularVelocity()) : pendingAngular_; }

void Rigidbody2D::SetAngularVelocity(float d) {
    if (!body_) {
        pendingAngular_ = d;
        return;
    }
    body_->SetAngularVelocity(glm::radians(d));
}

glm::vec2 Rigidbody2D::position() const {
    if (!body_) return glm::vec2(transform().position());
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) {
        // The angle is that of the turned x axis in the xy plane: a quarter turn about z gives (0,
        // 1), so 90. This path stays within -180 to 180, while Box2D's angle keeps counting over
        // full turns.
        const glm::vec3 r = transform().rotation() * glm::vec3(1, 0, 0);
        return glm::degrees(std::atan2(r.y, r.x));
    }
    return glm::degrees(body_->GetAngle());
}

void Rigidbody2D::AddForce(const glm::vec2& f, ForceMode2D mode) {
    // Checked before the pending branch, so that a static or kinematic body stores no push.
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (!body_) {
        // A force needs a step to act, so it waits; an impulse is a velocity change already. With
        // mass 2, an impulse of (4, 0) adds (2, 0). The lower bound on mass prevents a division by
        // zero.
        if (mode == ForceMode2D::Force)
            pendingForce_ += f;
        else
            pendingVelocity_ += f / std::max(mass, 1e-4f);
        return;
    }
    // The true argument wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter({f.x, f.y}, true);
    else
        body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (!body_) {
        if (mode == ForceMode2D::Force) pendingTorque_ += t;
        return;
    }
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(t, true);
    else
        body_->ApplyAngularImpulse(t, true);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace engine
