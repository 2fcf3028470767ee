/*
 * Keeps a per-thread list of enabled joints that is walked around each physics step. BeforeStep
 * makes or drops constraints and applies fields; AfterStep reads the measured forces and breaks
 * overloaded joints. Teardown goes through Drop, which takes the constraint out of the Bullet
 * world before freeing it.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsNative.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// The enabled joints of this thread's engines (a thread runs one engine at a time).
thread_local std::vector<Joint*> tLiveJoints;

// A frame at `origin` whose z axis is `z` (unit).
btTransform FrameAlong(const btVector3& origin, const btVector3& z) {
    // x comes from Bullet's perpendicular pair and y is rebuilt as z cross x to keep the frame
    // right-handed: z (0,0,1) gives x (0,-1,0) and y (1,0,0). The matrix constructor takes rows,
    // so the axes are passed as columns.
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    x.normalize();
    y = z.cross(x);
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, origin);
}
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    Drop();
    if (listed_) std::erase(tLiveJoints, this);
}

void Joint::BaseFields(FieldList& f) {
    f.Add("connectedBody", &Joint::connectedBody);
    f.Add("anchor", &Joint::anchor);
}

glm::vec3 Joint::lastForce() const {
    if (!feedback_ || !constraint_) return glm::vec3(0);
    return ToGlm(feedback_->m_appliedForceBodyA);
}

void Joint::OnEnable() {
    if (!listed_) tLiveJoints.push_back(this);
    listed_ = true;
}

void Joint::OnDisable() {
    Drop();
    if (listed_) std::erase(tLiveJoints, this);
    listed_ = false;
}

void Joint::Rewind() {
    RestartInPlace();
    listeners_.clear();
}

void Joint::RestartInPlace() {
    Drop();
    broken_ = false;
    justBroke_ = false;
}

// Does nothing without a constraint, so callers need not check. Bodies are woken because a
// sleeping one would hang in place after losing its support.
void Joint::Drop() {
    if (!constraint_) return;
    if (world_) world_->native().removeConstraint(constraint_.get());
    if (a_) a_->activate(true);
    if (b_ && b_ != &btTypedConstraint::getFixedBody()) b_->activate(true);
    constraint_.reset();
    world_ = nullptr;
    a_ = b_ = nullptr;
}

void Joint::TryMake(PhysicsWorld& world) {
    Rigidbody* own = GetComponent<Rigidbody>();
    if (!own || own->world_ != &world || !own->inWorld_) return;
    Rigidbody* other = connectedBody.get();
    if (other == own) return;
    if (other && (other->world_ != &world || !other->inWorld_ || !other->isActiveAndEnabled())) return;
    btRigidBody& a = *own->native_->body;
    btRigidBody& b = other ? *other->native_->body : btTypedConstraint::getFixedBody();

    const Transform& t = transform();
    btVector3 axisWorld = ToBt(t.TransformDirection(FrameAxis()));
    // Normalising a zero axis would divide by zero, so world z stands in.
    if (axisWorld.length2() < 1e-12) axisWorld = btVector3(0, 0, 1);
    axisWorld.normalize();
    const btTransform frame = FrameAlong(ToBt(t.TransformPoint(anchor)), axisWorld);
    // One world frame is expressed in both bodies' local spaces, so the joint starts without error
    // and a hinge starts at angle 0. The fixed body sits at the origin, so it takes the frame
    // unchanged.
    const btTransform frameA = a.getWorldTransform().inverse() * frame;
    const btTransform frameB = other ? b.getWorldTransform().inverse() * frame : frame;

    constraint_ = Make(a, b, frameA, frameB);
    if (!feedback_) feedback_ = std::make_unique<btJointFeedback>();
    *feedback_ = btJointFeedback();
    // Bullet keeps only this pointer, so feedback_ has to outlive the constraint.
    constraint_->setJointFeedback(feedback_.get());
    constraint_->enableFeedback(true);
    world.native().addConstraint(constraint_.get(), true);  // the bodies it joins do not collide
    world_ = &world;
    a_ = &a;
    b_ = &b;
    a.activate(true);
    if (other) b.activate(true);
}

void Joint::BeforeStep(PhysicsWorld& world, double dt) {
    for (size_t i = 0; i < tLiveJoints.size(); ++i) {
        Joint& j = *tLiveJoints[i];
        if (j.broken_) continue;
        if (j.constraint_ && j.world_ == &world) {
            // The connected body went (destroyed or disabled without leaving through the world).
            Rigidbody* other = j.connectedBody.get();
            const bool toWorld = j.b_ == &btTypedConstraint::getFixedBody();
            // Comparing native bodies also catches a connectedBody that was switched to another;
            // TryMake can then tie the new one in this same pass.
            if (!toWorld && (!other || !other->inWorld_ || other->native_->body.get() != j.b_)) j.Drop();
        }
        if (!j.constraint_) j.TryMake(world);
        if (!j.constraint_ || j.world_ != &world) continue;
        *j.feedback_ = btJointFeedback();
        j.Apply(*j.constraint_, dt);
    }
}

void Joint::AfterStep(PhysicsWorld& world) {
    bool any = false;
    for (size_t i = 0; i < tLiveJoints.size(); ++i) {
        Joint& j = *tLiveJoints[i];
        if (!j.constraint_ || j.world_ != &world) continue;
        const float limit = j.BreakForce();
        // Written as a negation so that a NaN limit also counts as unbreakable.
        if (!(limit > 0) || std::isinf(limit)) continue;
        // Only linear force counts, not torque, and a force equal to the limit still holds.
        if (j.feedback_->m_appliedForceBodyA.length() <= limit) continue;
        // With the constraint gone, lastForce() already returns zero when the listeners run.
        j.Drop();
        j.broken_ = true;
        j.justBroke_ = true;
        any = true;
    }
    if (!any) return;
    // Hooks may add or remove joints: collect first.
    std::vector<Ref<Joint>> broke;
    for (Joint* j : tLiveJoints)
        if (j->justBroke_) {
            j->justBroke_ = false;
            broke.emplace_back(j);
        }
    // A listener may destroy the joint, so the reference is checked again before each call.
    for (const Ref<Joint>& r : broke)
        for (size_t k = 0; r.get() && k < r->listeners_.size(); ++k) {
            auto f = r->listeners_[k];  // a listener may add another
            f(*r.get());
        }
}

// Dropped joints stay listed and unbroken, so BeforeStep can make them again once their bodies are
// back.
void Joint::BodyLeaving(PhysicsWorld& world, Rigidbody& body) {
    if (!body.native_) return;
    const btRigidBody* leaving = body.native_->body.get();
    for (Joint* j : tLiveJoints)
        if (j->constraint_ && j->world_ == &world && (j->a_ == leaving || j->b_ == leaving)) j->Drop();
}

}  // namespace engine
