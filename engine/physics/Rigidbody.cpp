/*
 * Gives a scene object a Bullet rigid body: reads its settings from JSON, builds the native body
 * on first need, and turns calls for velocity, movement, force and sleep into calls on it.
 * OnEnable builds the body and registers it with the PhysicsWorld, whose sync and step then work
 * on it; OnDisable takes it out again. Rewind readies a component that has left its world for
 * another life, and the next Native() call rebuilds the kept body in place. Pose calls go to the
 * Transform while the body is outside the world.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsNative.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const std::pair<const char*, RigidbodyConstraints> kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// Exact, case-sensitive match against the table; on a miss the error lists each accepted name in
// table order. Nothing follows the last Fail, so this relies on Fail not returning.
int ConstraintByName(const Json& j, ReadContext& c) {
    if (!j.is_string()) c.Fail(std::string("expected a constraint name, got ") + JsonKind(j));
    for (const auto& [n, v] : kConstraintNames)
        if (j.get<std::string>() == n) return static_cast<int>(v);
    std::string all;
    for (const auto& [n, v] : kConstraintNames) all += (all.empty() ? "" : ", ") + std::string(n);
    c.Fail("unknown constraint \"" + j.get<std::string>() + "\" (one of: " + all + ")");
}
}  // namespace

// Takes an integer of flags, one name, or an array of names whose bits are ORed together; an empty
// array gives 0, no constraints.
void FieldCodec<RigidbodyConstraints>::Read(const Json& j, RigidbodyConstraints& v, ReadContext& c) {
    int bits = 0;
    if (j.is_number_integer() || j.is_number_unsigned()) {
        bits = ReadNumber<int>(j, c);
        // FreezeAll serves as the mask of permitted bits, so this is no range check: 128 fails,
        // but so does 1, as 126 does not contain bit 0.
        if (bits & ~static_cast<int>(RigidbodyConstraints::FreezeAll)) c.Fail("constraint flags must be within 126 (FreezeAll)");
    } else if (j.is_array()) {
        for (const auto& e : j) bits |= ConstraintByName(e, c);
    } else {
        bits = ConstraintByName(j, c);
    }
    v = static_cast<RigidbodyConstraints>(bits);
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Fields(FieldList& f) {
    f.Add("mass", &Rigidbody::mass);
    f.Add("drag", &Rigidbody::drag);
    f.Add("angularDrag", &Rigidbody::angularDrag);
    f.Add("useGravity", &Rigidbody::useGravity);
    f.Add("isKinematic", &Rigidbody::isKinematic);
    f.Add("constraints", &Rigidbody::constraints);
}

void Rigidbody::Rewind() {
    // Only a body that left its world comes here; one still in a world, against the odds, lets go
    // of its Bullet parts.
    if (native_ && native_->body->getBroadphaseHandle()) native_.reset();
    // A kept body is only marked spent; Native() sees the mark and reconstructs it. If the reset
    // above dropped it, the flag is false and Native() allocates afresh.
    nativeSpent_ = native_ != nullptr;
    if (native_) native_->compound.reset();
    world_ = nullptr;
    worldIndex_ = -1;
    inWorld_ = false;
    shapeDirty_ = true;
    solids_.clear();
    triggers_.clear();
    appliedMass_ = -1;
    appliedDrag_ = -1;
    appliedAngularDrag_ = -1;
    appliedFlags_ = -1;
    stamp_ = 0;
}

// Built lazily, even from const getters, so velocities can be set before the body enters a world.
// The reference's body stays at the same address through a rebuild, since that reuses the memory.
RigidbodyNative& Rigidbody::Native() const {
    if (!native_ || nativeSpent_) {
        std::unique_ptr<RigidbodyNative> n;
        // Bullet treats zero mass as static, hence the tiny floor. There is no motion state: poses
        // are read straight from the body's world transform.
        btRigidBody::btRigidBodyConstructionInfo info(std::max(mass, 1e-7f), nullptr, EmptyShape());
        if (nativeSpent_ && native_) {
            // The body of an earlier life, made anew in its own memory: as a new one in every field.
            n = std::move(native_);
            btRigidBody* body = n->body.get();
            std::destroy_at(body);
            std::construct_at(body, info);
            n->compound.reset();
            n->written = btTransform::getIdentity();
            n->moveTarget = btTransform::getIdentity();
            n->hasMoveTarget = false;
        } else {
            n = std::make_unique<RigidbodyNative>();
            n->body = std::make_unique<btRigidBody>(info);
        }
        nativeSpent_ = false;
        n->body->setUserPointer(const_cast<Rigidbody*>(this));
        n->body->setUserIndex(static_cast<int>(NativeKind::Body));
        n->body->setUserIndex2(0);
        n->body->setSleepingThresholds(PhysicsWorld::kSleepLinear, PhysicsWorld::kSleepAngular);
        n->body->setFriction(0.6);
        n->body->setRestitution(0);
        const Transform& t = transform();
        n->body->setCenterOfMassTransform(ToBt(t.position(), t.rotation()));
        // WriteBack skips a body whose pose equals `written`, so starting them equal keeps an
        // unmoved body from writing to its Transform.
        n->written = n->body->getWorldTransform();
        native_ = std::move(n);
    }
    return *native_;
}

void Rigidbody::OnEnable() {
    // Must come before Add: the world reaches registered bodies through native_ directly, without
    // building one.
    Native();
    world_ = &Engine::Current().Module<PhysicsWorld>();
    world_->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_ && worldIndex_ >= 0) world_->Remove(*this);
}

glm::vec3 Rigidbody::velocity() const { return ToGlm(Native().body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    btRigidBody& b = *Native().body;
    b.setLinearVelocity(ToBt(v));
    // Only a non-zero velocity wakes the body; setting zero leaves a sleeper asleep.
    if (glm::length(v) > 0) b.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(Native().body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    btRigidBody& b = *Native().body;
    b.setAngularVelocity(ToBt(w));
    if (glm::length(w) > 0) b.activate(true);
}

glm::vec3 Rigidbody::position() const {
    if (!inWorld_) return transform().position();
    return ToGlm(Native().body->getWorldTransform().getOrigin());
}

glm::quat Rigidbody::rotation() const {
    if (!inWorld_) return transform().rotation();
    return ToGlm(Native().body->getWorldTransform().getRotation());
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!isKinematic || !inWorld_) {
        transform().SetPosition(p);
        return;
    }
    RigidbodyNative& n = Native();
    // The first move since the last target was consumed starts from the current pose; a later
    // MoveRotation then changes only the rotation of the same target, so the two calls combine in
    // either order. WriteBack clears the flag.
    if (!n.hasMoveTarget) n.moveTarget = n.body->getWorldTransform();
    n.moveTarget.setOrigin(ToBt(p));
    n.hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    if (!isKinematic || !inWorld_) {
        transform().SetRotation(q);
        return;
    }
    RigidbodyNative& n = Native();
    if (!n.hasMoveTarget) n.moveTarget = n.body->getWorldTransform();
    n.moveTarget.setRotation(ToBt(glm::normalize(q)));
    n.hasMoveTarget = true;
}

void Rigidbody::ApplyForce(const glm::vec3& f, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody& b = *Native().body;
    const btScalar inv = b.getInvMass();
    // Mass comes from the Bullet body, not the `mass` field. A zero inverse mass gives 0, so the
    // two mass-independent modes then add nothing.
    const btScalar m = inv > 0 ? 1 / inv : 0;
    b.activate(true);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(f));
            break;
        case ForceMode::Acceleration:
            // Scaling by mass cancels Bullet's division by it: at mass 2, an acceleration of 3
            // becomes a force of 6, which moves the body at 3 again.
            b.applyCentralForce(ToBt(f) * m);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(ToBt(f) * m);
            break;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) { ApplyForce(force, mode); }

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody& b = *Native().body;
    b.activate(true);
    const btVector3 t = ToBt(torque);
    auto inertiaTimes = [&](const btVector3& a) {
        // World inertia times a vector: R * I_local * R^T * a.
        const btMatrix3x3& r = b.getWorldTransform().getBasis();
        const btVector3 inv = b.getInvInertiaDiagLocal();
        btVector3 local = r.transpose() * a;
        // An inverse inertia of 0 means the axis cannot turn; it yields 0 rather than a division
        // by zero. Otherwise 0.5 stands for inertia 2, so a requested 3 becomes a torque of 6.
        local = btVector3(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                          inv.z() > 0 ? local.z() / inv.z() : 0);
        return r * local;
    };
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            b.applyTorque(inertiaTimes(t));
            break;
        case ForceMode::VelocityChange:
            b.applyTorqueImpulse(inertiaTimes(t));
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier, ForceMode mode) {
    const glm::vec3 p = position();
    // With solid colliders the distance is to the nearest point of them, so the search starts at
    // infinity; without them the body's position stands in.
    float dist = solids_.empty() ? glm::length(p - centre) : Physics::kInfinity;
    glm::vec3 closest = p;
    for (const Collider* c : solids_) {
        const glm::vec3 q = c->ClosestPoint(centre);
        const float d = glm::length(q - centre);
        if (d < dist) dist = d, closest = q;
    }
    // A blast stops at walls. The segment ends just short of the body, so that a wall it touches
    // there does not count.
    const glm::vec3 toClosest = closest - centre;
    constexpr float kTouching = 1e-3f;
    const float reach = glm::length(toClosest);
    // At reach 2 the factor is 1.999 / 2, ending the segment 0.001 short. A reach of 0.001 or less
    // skips the test, which also avoids dividing by zero.
    if (world_ && reach > kTouching && world_->StaticBetween(centre, centre + toClosest * ((reach - kTouching) / reach))) return;
    float falloff = 1;
    if (radius > 0) {
        if (dist >= radius) return;
        // Linear: with radius 5 and distance 2, 0.6 of the force remains. A radius of 0 or less
        // means full force at every distance.
        falloff = 1 - dist / radius;
    }
    // Lowering the centre tilts the push upwards without touching the falloff: a body 2 to the
    // side with modifier 2 is pushed at 45 degrees. If the two points coincide, it goes straight
    // up.
    glm::vec3 dir = p - (centre - glm::vec3(0, upwardsModifier, 0));
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
    ApplyForce(dir * (force * falloff), mode);
}

// Looks at native_ directly, so asking never builds a body; an unbuilt or spent one counts as
// awake.
bool Rigidbody::IsSleeping() const { return native_ && !nativeSpent_ && native_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (!isKinematic) Native().body->activate(true);
}

void Rigidbody::Sleep() {
    if (isKinematic) return;
    btRigidBody& b = *Native().body;
    // Velocities are cleared first, or the body would resume its old motion on waking.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
    // AnyAsleep trusts this flag; left true, it would hide the new sleeper from the wake searches
    // until the next step clears it.
    if (world_) world_->noneAsleep_ = false;
}

}  // namespace engine
