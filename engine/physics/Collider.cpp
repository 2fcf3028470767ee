#include "engine/physics/Collider.h"

#include <memory>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsNative.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Bounds.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::WatchShapeFields(const void* first, const void* end) {
    const auto* a = static_cast<const unsigned char*>(first);
    const auto* b = static_cast<const unsigned char*>(end);
    const std::ptrdiff_t bytes = b - a;
    if (bytes <= 0 || bytes % 4 != 0 || bytes / 4 > kWatchedWords)
        throw Error("a collider's shape fields must be 1 to 8 whole words");
    watched_ = a;
    watchedWords_ = static_cast<int>(bytes / 4);
    seenValid_ = false;
}

void Collider::RewindCollider() {
    // Only a collider that left its world comes here (its object was destroyed); one still in a
    // world, against the odds, lets go of its Bullet parts as a new collider would not have them.
    if (native_ && native_->object && native_->object->getBroadphaseHandle()) native_.reset();
    if (native_) {
        if (btCollisionObject* o = native_->object.get()) {
            // Made anew in its own memory: every flag, pose and counter as a new object has them.
            std::destroy_at(o);
            std::construct_at(o);
        }
        native_->local = btTransform::getIdentity();
    }
    world_ = nullptr;
    worldIndex_ = -1;
    id_ = 0;  // a new id when it enters: its pairs are ordered as a new collider's are
    body_ = nullptr;
    attached_ = false;
    attachDirty_ = true;
    childIndex_ = -1;
    parentSeen_ = nullptr;
    // appliedKey_ and appliedScale_ describe the shape that is kept: Attach makes a new one unless
    // both still hold.
    if (!native_ || !native_->shape) {
        appliedKey_ = ShapeKey{};
        appliedScale_ = glm::vec3(0, 0, 0);
    }
    appliedCenter_ = glm::vec3(0, 0, 0);
    appliedTrigger_ = false;
    appliedFriction_ = -1;
    appliedBounce_ = -1;
    appliedCombine_ = -1;
    stamp_ = 0;
    syncedChain_ = 0;
    seenValid_ = false;  // the next sync compares nothing with what the former life saw
}

void Collider::Fields(FieldList& f) {
    f.Add("isTrigger", &Collider::isTrigger);
    f.Add("material", &Collider::material);
}

void Collider::OnEnable() {
    world_ = &Engine::Current().Module<PhysicsWorld>();
    world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_ && worldIndex_ >= 0) world_->Remove(*this);
}

void Collider::PlacedPose(btTransform& out) const {
    if (native_->object)
        out = native_->object->getWorldTransform();
    else
        out = body_->native_->body->getWorldTransform() * native_->local;
}

Bounds Collider::bounds() const {
    if (!attached_ || !native_ || !native_->shape) return Bounds(transform().position(), glm::vec3(0));
    btTransform where;
    PlacedPose(where);
    btVector3 mn, mx;
    native_->shape->getAabb(where, mn, mx);
    return Bounds::FromMinMax(ToGlm(mn), ToGlm(mx));
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    if (!attached_ || !native_ || !native_->shape || !native_->shape->isConvex()) return transform().position();
    // Every shape we make is convex: the distance from a point is one GJK query against a sphere of
    // no size there.
    btSphereShape dot(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(native_->shape.get()), &dot, &simplex, &epa);
    btDiscreteCollisionDetectorInterface::ClosestPointInput in;
    PlacedPose(in.m_transformA);
    in.m_transformB = btTransform(btQuaternion::getIdentity(), ToBt(point));
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    if (!out.m_hasResult || out.m_distance <= 0) return point;
    // The collector's point lies on the dot; the shape's is one distance along the normal.
    return ToGlm(out.m_pointInWorld + out.m_normalOnBInWorld * out.m_distance);
}

}  // namespace engine
