#pragma once
// What the parts of the 3D physics world share: broadphase groups, owner lookups, poses and
// materials on the Bullet side. Only the physics sources include this.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsNative.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

// Broadphase groups. Solid pairs need a dynamic side; trigger pairs need a body on one side or a
// kinematic collider against a static trigger. Masks are symmetric.
enum Group : int {
    kDynamic = 1 << 6,
    kStatic = 1 << 7,
    kKinematic = 1 << 8,
    kStaticTrigger = 1 << 9,
    kBodyTrigger = 1 << 10,
};
constexpr int kAllGroups = kDynamic | kStatic | kKinematic | kStaticTrigger | kBodyTrigger;

inline int MaskOf(int group) {
    switch (group) {
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kKinematic:
            return kDynamic | kStaticTrigger | kBodyTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        default:
            return kAllGroups;
    }
}

inline Rigidbody* OwnerBody(const btCollisionObject* o) {
    switch (static_cast<NativeKind>(o->getUserIndex())) {
        case NativeKind::Body:
            return static_cast<Rigidbody*>(o->getUserPointer());
        case NativeKind::Collider:
            return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    }
    return nullptr;
}

inline btTransform WorldPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

inline bool IsIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-14 && std::abs(std::abs(q.w()) - 1) < 1e-9;
}

inline bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] && a.getBasis()[1] == b.getBasis()[1] &&
           a.getBasis()[2] == b.getBasis()[2];
}

// Per-step damping factor of Bullet that gives v *= 1 / (1 + drag * dt).
inline btScalar DampingFor(float drag) {
    if (drag <= 0) return 0;
    const double dt = Time::kFixedStep;
    return static_cast<btScalar>(1 - std::pow(1 + drag * dt, -1 / dt));
}

struct MaterialValues {
    btScalar friction;
    btScalar restitution;
    int combine;
};

inline MaterialValues MaterialOf(const PhysicMaterial* m) {
    if (!m) return {0.6, 0, 0};
    return {m->dynamicFriction, m->bounciness, static_cast<int>(m->frictionCombine) | (static_cast<int>(m->bounceCombine) << 8)};
}

inline void SetMaterial(btCollisionObject& o, const MaterialValues& v) {
    o.setFriction(v.friction);
    o.setRestitution(v.restitution);
    o.setUserIndex2(v.combine);
}

}  // namespace engine::physics_detail
