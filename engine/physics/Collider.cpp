#include "engine/physics/Collider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsNative.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Bounds.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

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

Bounds Collider::bounds() const {
    if (!attached_ || !native_ || !native_->shape) return Bounds(transform().position(), glm::vec3(0));
    btTransform where;
    if (native_->object) where = native_->object->getWorldTransform();
    else where = body_->native_->body->getWorldTransform() * native_->local;
    btVector3 mn, mx;
    native_->shape->getAabb(where, mn, mx);
    return Bounds::FromMinMax(ToGlm(mn), ToGlm(mx));
}

}  // namespace engine
