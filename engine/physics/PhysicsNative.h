#pragma once
// Bullet-side state of the physics components; only the physics sources include this.
#include <memory>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

// What a Bullet collision object stands for, in its user index.
enum class NativeKind : int { Body = 1, Collider = 2 };

// Bodies are made before they meet a world; until then, and while they have no solid collider,
// they carry this placeholder.
inline btCollisionShape* EmptyShape() {
    static btEmptyShape empty;
    return &empty;
}

struct RigidbodyNative {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;         // when the body has more than one part, or an offset one
    btTransform written = btTransform::getIdentity();  // last pose written to the transform
    btTransform moveTarget = btTransform::getIdentity();
    bool hasMoveTarget = false;
};

struct ColliderNative {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;       // its own world object: static, or a trigger
    btTransform local = btTransform::getIdentity();  // pose relative to its body (centre included)
};

}  // namespace engine
