#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/HookDispatch.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsNative.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TransformStamp.h"

namespace engine {

namespace {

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

int MaskOf(int group) {
    switch (group) {
        case kStatic: return kDynamic | kBodyTrigger;
        case kKinematic: return kDynamic | kStaticTrigger | kBodyTrigger;
        case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger;
        default: return kAllGroups;
    }
}

Rigidbody* OwnerBody(const btCollisionObject* o) {
    switch (static_cast<NativeKind>(o->getUserIndex())) {
        case NativeKind::Body: return static_cast<Rigidbody*>(o->getUserPointer());
        case NativeKind::Collider: return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    }
    return nullptr;
}

// Group and mask as usual; besides, the parts of one body never meet each other.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        Rigidbody* b0 = OwnerBody(static_cast<const btCollisionObject*>(p0->m_clientObject));
        return !b0 || b0 != OwnerBody(static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

btScalar Combine(int mode, btScalar a, btScalar b) {
    switch (static_cast<PhysicMaterialCombine>(mode)) {
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        default: return (a + b) / 2;
    }
}

// Our objects keep their combine modes in user index 2 (friction in the low byte, bounce in the
// next); objects that are not ours keep Bullet's own rule.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    if (a->getUserIndex2() < 0 || b->getUserIndex2() < 0) return btClamped(a->getFriction() * b->getFriction(), btScalar(-10), btScalar(10));
    return Combine(std::max(a->getUserIndex2() & 0xff, b->getUserIndex2() & 0xff), a->getFriction(), b->getFriction());
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    if (a->getUserIndex2() < 0 || b->getUserIndex2() < 0) return a->getRestitution() * b->getRestitution();
    return Combine(std::max((a->getUserIndex2() >> 8) & 0xff, (b->getUserIndex2() >> 8) & 0xff), a->getRestitution(), b->getRestitution());
}

btTransform WorldPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

bool IsIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-14 && std::abs(std::abs(q.w()) - 1) < 1e-9;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] && a.getBasis()[1] == b.getBasis()[1] &&
           a.getBasis()[2] == b.getBasis()[2];
}

// Per-step damping factor of Bullet that gives v *= 1 / (1 + drag * dt).
btScalar DampingFor(float drag) {
    if (drag <= 0) return 0;
    const double dt = Time::kFixedStep;
    return static_cast<btScalar>(1 - std::pow(1 + drag * dt, -1 / dt));
}

struct MaterialValues {
    btScalar friction;
    btScalar restitution;
    int combine;
};

MaterialValues MaterialOf(const PhysicMaterial* m) {
    if (!m) return {0.6, 0, 0};
    return {m->dynamicFriction, m->bounciness, static_cast<int>(m->frictionCombine) | (static_cast<int>(m->bounceCombine) << 8)};
}

void SetMaterial(btCollisionObject& o, const MaterialValues& v) {
    o.setFriction(v.friction);
    o.setRestitution(v.restitution);
    o.setUserIndex2(v.combine);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81, 0));
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    bodies_.reserve(256);
    colliders_.reserve(512);
    points_.reserve(64);
    eventPoints_.reserve(64);
    scratch_.contacts.reserve(8);
}

PhysicsWorld::~PhysicsWorld() {
    // Scenes go before modules, so nothing should be left; if something is, let it go quietly.
    for (Collider* c : colliders_) {
        if (c->native_ && c->native_->object && c->native_->object->getBroadphaseHandle())
            world_->removeCollisionObject(c->native_->object.get());
        c->worldIndex_ = -1;
        c->world_ = nullptr;
        c->attached_ = false;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->inWorld_) world_->removeRigidBody(b->native_->body.get());
        b->native_->body->setCollisionShape(EmptyShape());
        b->native_->compound.reset();
        b->solids_.clear();
        b->triggers_.clear();
        b->inWorld_ = false;
        b->worldIndex_ = -1;
        b->world_ = nullptr;
    }
}

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(world_->getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || !b->useGravity) continue;
        b->native_->body->setGravity(ToBt(g));
        b->native_->body->activate(true);
    }
}

// --- registration --------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.worldIndex_ >= 0) return;
    b.world_ = this;
    b.worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    b.inWorld_ = false;
    b.shapeDirty_ = true;
    b.appliedFlags_ = -1;
    b.appliedMass_ = -1;
    b.appliedDrag_ = -1;
    structureDirty_ = true;
    // Colliders below it may now belong to it.
    for (Collider* c : b.GetComponentsInChildren<Collider>()) c->attachDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b.worldIndex_ < 0) return;
    // Its colliders leave the world with it (they come back as static ones, or as parts of another
    // body, at the next update if they stay active): their contacts end now. The exit hooks run
    // first, while everything they may look at is still in place.
    std::vector<ContactPairs<Collider>::Pair> ended;
    for (Collider* c : b.solids_) pairs_.Remove(c, ended);
    for (Collider* c : b.triggers_) pairs_.Remove(c, ended);
    if (!ended.empty()) DeliverEnded(ended);
    if (b.worldIndex_ < 0) return;
    RigidbodyNative& n = b.Native();
    if (b.inWorld_) {
        WakeAround(*n.body);
        world_->removeRigidBody(n.body.get());
        b.inWorld_ = false;
    }
    for (Collider* c : b.triggers_) RemoveOwnObject(*c);
    for (auto* list : {&b.solids_, &b.triggers_})
        for (Collider* c : *list) {
            c->attached_ = false;
            c->body_ = nullptr;
            c->childIndex_ = -1;
            c->attachDirty_ = true;
        }
    b.solids_.clear();
    b.triggers_.clear();
    n.body->setCollisionShape(EmptyShape());
    n.compound.reset();
    n.hasMoveTarget = false;
    const int i = b.worldIndex_;
    bodies_[static_cast<size_t>(i)] = bodies_.back();
    bodies_[static_cast<size_t>(i)]->worldIndex_ = i;
    bodies_.pop_back();
    b.worldIndex_ = -1;
    structureDirty_ = true;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.worldIndex_ >= 0) return;
    if (!c.id_) c.id_ = nextId_++;
    c.world_ = this;
    c.worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    c.attachDirty_ = true;
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.worldIndex_ < 0) return;
    // Exit hooks first, while the collider and its body are still in place.
    std::vector<ContactPairs<Collider>::Pair> ended;
    pairs_.Remove(&c, ended);
    if (!ended.empty()) DeliverEnded(ended);
    if (c.worldIndex_ < 0) return;
    Detach(c);
    const int i = c.worldIndex_;
    colliders_[static_cast<size_t>(i)] = colliders_.back();
    colliders_[static_cast<size_t>(i)]->worldIndex_ = i;
    colliders_.pop_back();
    c.worldIndex_ = -1;
    c.attachDirty_ = true;
}

// --- placing colliders ---------------------------------------------------------------------------

namespace {
btTransform LocalPose(const Collider& c, const glm::vec3& center, const Rigidbody& b, const glm::vec3& scale) {
    const glm::vec3 offset = center * scale;
    if (&c.gameObject() == &b.gameObject()) return btTransform(btQuaternion::getIdentity(), ToBt(offset));
    const Transform& ct = c.transform();
    const Transform& bt = b.transform();
    const glm::quat inv = glm::inverse(bt.rotation());
    const glm::quat cr = ct.rotation();
    return ToBt(inv * (ct.position() + cr * offset - bt.position()), inv * cr);
}
}  // namespace

void PhysicsWorld::Attach(Collider& c) {
    c.attachDirty_ = false;
    c.parentSeen_ = c.gameObject().parent();
    Rigidbody* rb = nullptr;
    for (SceneObject* o = &c.gameObject(); o && !rb; o = o->parent())
        if (Rigidbody* r = o->GetComponent<Rigidbody>(); r && r->world_ == this && r->worldIndex_ >= 0) rb = r;
    if (c.attached_ && c.body_ == rb && c.appliedTrigger_ == c.isTrigger) return;
    Detach(c);
    if (!c.native_) c.native_ = std::make_unique<ColliderNative>();
    ColliderNative& n = *c.native_;
    const glm::vec3 scale = c.transform().lossyScale();
    const Collider::ShapeKey key = c.Key();
    if (!n.shape || !(c.appliedKey_ == key) || c.appliedScale_ != scale) {
        n.shape = c.MakeShape(scale);
        c.appliedKey_ = key;
        c.appliedScale_ = scale;
    }
    c.appliedCenter_ = c.Center();
    c.appliedTrigger_ = c.isTrigger;
    const MaterialValues mv = MaterialOf(c.material.get());
    c.appliedFriction_ = static_cast<float>(mv.friction);
    c.appliedBounce_ = static_cast<float>(mv.restitution);
    c.appliedCombine_ = mv.combine;
    c.body_ = rb;
    c.attached_ = true;
    if (rb) {
        n.local = LocalPose(c, c.appliedCenter_, *rb, scale);
        c.stamp_ = TransformStamp(c.transform(), &rb->gameObject());
    } else {
        c.stamp_ = TransformStamp(c.transform());
    }
    if (!rb || c.isTrigger) AddOwnObject(c);
    if (rb) {
        if (c.isTrigger) {
            rb->triggers_.push_back(&c);
        } else {
            rb->solids_.push_back(&c);
            rb->shapeDirty_ = true;
        }
    }
}

void PhysicsWorld::Detach(Collider& c) {
    if (!c.attached_) return;
    RemoveOwnObject(c);
    if (Rigidbody* rb = c.body_) {
        auto t = std::find(rb->triggers_.begin(), rb->triggers_.end(), &c);
        if (t != rb->triggers_.end()) {
            rb->triggers_.erase(t);
        } else {
            auto s = std::find(rb->solids_.begin(), rb->solids_.end(), &c);
            if (s != rb->solids_.end()) rb->solids_.erase(s);
            // At once: the body's compound must not keep a shape that may be freed next.
            RebuildBodyShape(*rb);
        }
    }
    c.body_ = nullptr;
    c.attached_ = false;
    c.childIndex_ = -1;
}

void PhysicsWorld::PlaceOwnObject(Collider& c) {
    ColliderNative& n = *c.native_;
    if (Rigidbody* rb = c.body_) {
        const btTransform bodyPose = rb->inWorld_ ? rb->native_->body->getWorldTransform() : WorldPose(rb->transform());
        n.object->setWorldTransform(bodyPose * n.local);
    } else {
        const Transform& t = c.transform();
        const glm::quat r = t.rotation();
        n.object->setWorldTransform(ToBt(t.position() + r * (c.appliedCenter_ * c.appliedScale_), r));
    }
    if (n.object->getBroadphaseHandle()) world_->updateSingleAabb(n.object.get());
}

void PhysicsWorld::AddOwnObject(Collider& c) {
    ColliderNative& n = *c.native_;
    if (!n.object) n.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *n.object;
    o.setCollisionShape(n.shape.get());
    o.setUserPointer(static_cast<Collider*>(&c));
    o.setUserIndex(static_cast<int>(NativeKind::Collider));
    SetMaterial(o, {c.appliedFriction_, c.appliedBounce_, c.appliedCombine_});
    int group;
    if (c.body_) {
        group = kBodyTrigger;
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else if (c.isTrigger) {
        group = kStaticTrigger;
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        group = kStatic;
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    // Triggers stay awake so that they notice resting bodies when they grow or move.
    o.forceActivationState(c.isTrigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    PlaceOwnObject(c);
    world_->addCollisionObject(&o, group, MaskOf(group));
    WakeAround(o);
}

void PhysicsWorld::RemoveOwnObject(Collider& c) {
    if (!c.native_ || !c.native_->object || !c.native_->object->getBroadphaseHandle()) return;
    WakeAround(*c.native_->object);
    world_->removeCollisionObject(c.native_->object.get());
}

void PhysicsWorld::PlaceRiders(Rigidbody& b) {
    for (Collider* c : b.triggers_) PlaceOwnObject(*c);
}

// --- bodies --------------------------------------------------------------------------------------

namespace {
void ApplyMass(Rigidbody& b, btRigidBody& body) {
    if (b.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const btScalar m = std::max(b.mass, 1e-7f);
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* s = body.getCollisionShape();
        if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) s->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
    }
    body.updateInertiaTensor();
}
}  // namespace

void PhysicsWorld::ReaddBody(Rigidbody& b) {
    btRigidBody& body = *b.native_->body;
    if (body.getBroadphaseHandle()) world_->removeRigidBody(&body);
    const int group = b.isKinematic ? kKinematic : kDynamic;
    if (b.useGravity) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world_->addRigidBody(&body, group, MaskOf(group));
    body.setGravity(b.useGravity ? world_->getGravity() : btVector3(0, 0, 0));
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& b) {
    RigidbodyNative& n = b.Native();
    btRigidBody& body = *n.body;
    const bool wasIn = body.getBroadphaseHandle() != nullptr;
    if (wasIn) {
        WakeAround(body);
        world_->removeRigidBody(&body);
    }
    body.setCollisionShape(EmptyShape());
    n.compound.reset();
    for (Collider* s : b.solids_) s->childIndex_ = -1;
    if (b.solids_.size() == 1 && IsIdentity(b.solids_[0]->native_->local)) {
        body.setCollisionShape(b.solids_[0]->native_->shape.get());
    } else if (!b.solids_.empty()) {
        n.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids_.size()));
        for (size_t i = 0; i < b.solids_.size(); ++i) {
            n.compound->addChildShape(b.solids_[i]->native_->local, b.solids_[i]->native_->shape.get());
            b.solids_[i]->childIndex_ = static_cast<int>(i);
        }
        body.setCollisionShape(n.compound.get());
    }
    b.shapeDirty_ = false;
    ApplyMass(b, body);
    b.appliedMass_ = b.mass;
    const Collider* first = b.solids_.empty() ? nullptr : b.solids_.front();
    SetMaterial(body, MaterialOf(first ? first->material.get() : nullptr));
    if (wasIn) ReaddBody(b);
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
    RigidbodyNative& n = b.Native();
    btRigidBody& body = *n.body;
    const int flags = (b.useGravity ? 1 : 0) | (b.isKinematic ? 2 : 0) | (static_cast<int>(b.constraints) << 2);
    if (flags != b.appliedFlags_) {
        const bool kindChanged = b.appliedFlags_ < 0 || ((b.appliedFlags_ ^ flags) & 2);
        b.appliedFlags_ = flags;
        auto factor = [&](RigidbodyConstraints x) { return HasFlag(b.constraints, x) ? 0.0 : 1.0; };
        body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX), factor(RigidbodyConstraints::FreezePositionY),
                                       factor(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX), factor(RigidbodyConstraints::FreezeRotationY),
                                        factor(RigidbodyConstraints::FreezeRotationZ)));
        if (kindChanged) {
            if (b.isKinematic) {
                body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.forceActivationState(DISABLE_DEACTIVATION);
            } else {
                body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
                body.forceActivationState(ACTIVE_TAG);
                body.setDeactivationTime(0);
            }
            ApplyMass(b, body);
            b.appliedMass_ = b.mass;
        }
        if (b.inWorld_) ReaddBody(b);
    }
    if (b.mass != b.appliedMass_) {
        ApplyMass(b, body);
        b.appliedMass_ = b.mass;
    }
    if (b.drag != b.appliedDrag_ || b.angularDrag != b.appliedAngularDrag_) {
        body.setDamping(DampingFor(b.drag), DampingFor(b.angularDrag));
        b.appliedDrag_ = b.drag;
        b.appliedAngularDrag_ = b.angularDrag;
    }
    if (b.shapeDirty_) RebuildBodyShape(b);

    const Transform& t = b.transform();
    if (!b.inWorld_) {
        const btTransform pose = WorldPose(t);
        body.setCenterOfMassTransform(pose);
        n.written = pose;
        b.stamp_ = TransformStamp(t);
        ReaddBody(b);
        b.inWorld_ = true;
        if (!b.isKinematic) body.activate(true);
        WakeAround(body);
        PlaceRiders(b);
        return;
    }
    const std::uint64_t s = TransformStamp(t);
    if (s != b.stamp_) {
        // Moved by code: a dynamic body is placed there, a kinematic one travels there in the step.
        b.stamp_ = s;
        const btTransform pose = WorldPose(t);
        if (b.isKinematic) body.setWorldTransform(pose);
        else {
            body.setCenterOfMassTransform(pose);
            body.activate(true);
        }
        n.written = pose;
        world_->updateSingleAabb(&body);
        PlaceRiders(b);
    }
    if (n.hasMoveTarget) {
        body.setWorldTransform(n.moveTarget);
        world_->updateSingleAabb(&body);
        PlaceRiders(b);
    }
}

// --- the step ------------------------------------------------------------------------------------

void PhysicsWorld::SyncCollider(Collider& c) {
    if (c.attachDirty_ || c.gameObject().parent() != c.parentSeen_ || c.isTrigger != c.appliedTrigger_) Attach(c);
    if (!c.attached_) return;
    ColliderNative& n = *c.native_;
    Rigidbody* rb = c.body_;
    const bool solidPart = rb && !c.isTrigger;
    const glm::vec3 scale = c.transform().lossyScale();
    const Collider::ShapeKey key = c.Key();
    bool poseDirty = false;
    if (!(key == c.appliedKey_) || scale != c.appliedScale_) {
        c.appliedKey_ = key;
        c.appliedScale_ = scale;
        poseDirty = true;
        if (c.Resize(*n.shape, scale)) {
            if (solidPart) {
                RigidbodyNative& bn = *rb->native_;
                if (c.childIndex_ >= 0 && bn.compound) bn.compound->updateChildTransform(c.childIndex_, n.local, true);
                ApplyMass(*rb, *bn.body);
                if (bn.body->getBroadphaseHandle()) {
                    world_->updateSingleAabb(bn.body.get());
                    WakeAround(*bn.body);
                }
            } else if (n.object->getBroadphaseHandle()) {
                world_->updateSingleAabb(n.object.get());
                WakeAround(*n.object);
            }
        } else {
            std::unique_ptr<btCollisionShape> old = c.MakeShape(scale);
            std::swap(n.shape, old);
            if (solidPart) {
                RebuildBodyShape(*rb);
            } else {
                if (n.object->getBroadphaseHandle())
                    world_->getPairCache()->cleanProxyFromPairs(n.object->getBroadphaseHandle(), dispatcher_.get());
                n.object->setCollisionShape(n.shape.get());
                if (n.object->getBroadphaseHandle()) {
                    world_->updateSingleAabb(n.object.get());
                    WakeAround(*n.object);
                }
            }
        }
    }
    if (c.Center() != c.appliedCenter_) {
        c.appliedCenter_ = c.Center();
        poseDirty = true;
    }
    const std::uint64_t s = rb ? TransformStamp(c.transform(), &rb->gameObject()) : TransformStamp(c.transform());
    if (s != c.stamp_ || poseDirty) {
        c.stamp_ = s;
        if (!rb) {
            PlaceOwnObject(c);
            WakeAround(*n.object);
        } else {
            const btTransform local = LocalPose(c, c.appliedCenter_, *rb, scale);
            if (!SameTransform(local, n.local)) {
                n.local = local;
                if (c.isTrigger) {
                    PlaceOwnObject(c);
                } else if (c.childIndex_ >= 0 && rb->native_->compound) {
                    rb->native_->compound->updateChildTransform(c.childIndex_, local, true);
                    ApplyMass(*rb, *rb->native_->body);
                    if (rb->inWorld_) world_->updateSingleAabb(rb->native_->body.get());
                } else {
                    rb->shapeDirty_ = true;  // a lone shape that is now off-centre needs a compound
                }
            }
        }
    }
    const MaterialValues mv = MaterialOf(c.material.get());
    if (mv.friction != c.appliedFriction_ || mv.restitution != c.appliedBounce_ || mv.combine != c.appliedCombine_) {
        c.appliedFriction_ = static_cast<float>(mv.friction);
        c.appliedBounce_ = static_cast<float>(mv.restitution);
        c.appliedCombine_ = mv.combine;
        if (n.object) SetMaterial(*n.object, mv);
        if (solidPart && !rb->solids_.empty() && rb->solids_.front() == &c) SetMaterial(*rb->native_->body, mv);
    }
}

void PhysicsWorld::Sync() {
    if (structureDirty_) {
        structureDirty_ = false;
        for (size_t i = 0; i < colliders_.size(); ++i)
            if (colliders_[i]->attachDirty_) Attach(*colliders_[i]);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
}

void PhysicsWorld::WakeAround(const btCollisionObject& o) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            if (auto* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(p->m_clientObject)))
                if (!rb->isStaticOrKinematicObject() && rb->getActivationState() == ISLAND_SLEEPING) rb->activate(true);
            return true;
        }
    } waker;
    btVector3 mn, mx;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
    const btVector3 pad(0.05, 0.05, 0.05);
    broadphase_->aabbTest(mn - pad, mx + pad, waker);
}

void PhysicsWorld::FixedStep(double dt) {
    Sync();
    world_->stepSimulation(dt, 0);
    WriteBack();
    CollectContacts();
    DeliverContacts();
}

void PhysicsWorld::WriteBack() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& b = *bodies_[i];
        if (!b.inWorld_) continue;
        RigidbodyNative& n = *b.native_;
        if (b.isKinematic && !n.hasMoveTarget) continue;
        n.hasMoveTarget = false;
        const btTransform& t = n.body->getWorldTransform();
        if (SameTransform(t, n.written)) continue;
        n.written = t;
        Transform& tr = b.transform();
        tr.SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
        b.stamp_ = TransformStamp(tr);
        PlaceRiders(b);
    }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int part) {
    switch (static_cast<NativeKind>(o->getUserIndex())) {
        case NativeKind::Collider: return static_cast<Collider*>(o->getUserPointer());
        case NativeKind::Body: {
            auto* b = static_cast<Rigidbody*>(o->getUserPointer());
            if (b->solids_.empty()) return nullptr;
            if (!b->native_->compound) return b->solids_.front();
            if (part < 0 || part >= static_cast<int>(b->solids_.size())) return nullptr;
            return b->solids_[static_cast<size_t>(part)];
        }
    }
    return nullptr;
}

void PhysicsWorld::CollectContacts() {
    pairs_.Begin();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        btScalar nearest = m->getContactPoint(0).getDistance();
        for (int k = 1; k < np; ++k) nearest = std::min(nearest, m->getContactPoint(k).getDistance());
        if (nearest > kContactOffset) continue;
        const btManifoldPoint& p = m->getContactPoint(0);
        Collider* a = ColliderOf(m->getBody0(), p.m_index0);
        Collider* b = ColliderOf(m->getBody1(), p.m_index1);
        if (!a || !b || a == b) continue;
        const bool trigger = a->appliedTrigger_ || b->appliedTrigger_;
        if (!trigger) {
            auto dynamic = [](const Collider* c) { return c->body_ && !(c->body_->appliedFlags_ & 2); };
            if (!dynamic(a) && !dynamic(b)) continue;
        }
        pairs_.Add(a, a->id_, b, b->id_, trigger, m);
    }
}

void PhysicsWorld::DeliverContacts() {
    const auto& events = pairs_.Finish();
    if (events.empty()) return;
    using Kind = ContactPairs<Collider>::Kind;
    // Every contact point is read before any hook runs: a hook may change the world.
    points_.clear();
    eventPoints_.clear();
    for (const auto& e : events) {
        EventPoints ep;
        ep.start = static_cast<int>(points_.size());
        if (e.kind == Kind::Enter && !e.pair.trigger) {
            const auto* m = static_cast<const btPersistentManifold*>(e.pair.source);
            ep.flipForA = ColliderOf(m->getBody0(), m->getContactPoint(0).m_index0) != e.pair.a;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                if (p.getDistance() > kContactOffset) continue;
                ContactPoint cp;
                cp.point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5);
                cp.normal = ToGlm(p.m_normalWorldOnB);  // towards the manifold's first body
                cp.separation = static_cast<float>(p.getDistance());
                points_.push_back(cp);
            }
        }
        ep.count = static_cast<int>(points_.size()) - ep.start;
        eventPoints_.push_back(ep);
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        const bool enter = e.kind == Kind::Enter;
        if (enter && !pairs_.Announce(e.pair)) continue;  // one side left the world meanwhile
        const EventPoints& ep = eventPoints_[i];
        const ContactPoint* pts = points_.data() + ep.start;
        Collider& a = *e.pair.a;
        Collider& b = *e.pair.b;
        DeliverToSide(a, a.body_, b, b.body_, e.pair.trigger, enter, pts, ep.count, ep.flipForA, scratch_);
        DeliverToSide(b, b.body_, a, a.body_, e.pair.trigger, enter, pts, ep.count, !ep.flipForA, scratch_);
    }
}

void PhysicsWorld::DeliverEnded(const std::vector<ContactPairs<Collider>::Pair>& ended) {
    Collision c;  // not the step's scratch: this may run inside a hook that holds it
    for (const auto& p : ended) {
        DeliverToSide(*p.a, p.a->body_, *p.b, p.b->body_, p.trigger, false, nullptr, 0, false, c);
        DeliverToSide(*p.b, p.b->body_, *p.a, p.a->body_, p.trigger, false, nullptr, 0, false, c);
    }
}

void PhysicsWorld::DeliverToSide(Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody, bool trigger,
                                 bool enter, const ContactPoint* points, int count, bool flip, Collision& c) {
    SceneObject* targets[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();
    if (!trigger) {
        c.collider = &other;
        c.rigidbody = otherBody;
        c.gameObject = &other.gameObject();
        c.transform = otherBody ? &otherBody->transform() : &other.transform();
        c.contacts.clear();
        for (int k = 0; k < count; ++k) {
            ContactPoint p = points[k];
            if (flip) p.normal = -p.normal;
            p.thisCollider = &self;
            p.otherCollider = &other;
            c.contacts.push_back(p);
        }
    }
    for (SceneObject* o : targets) {
        if (!o) continue;
        // By index: a hook may add components.
        for (size_t i = 0; i < o->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components()[i].get());
            if (!b || dynamic_cast<Collider*>(b)) continue;
            if (trigger) {
                if (enter) HookDispatch::TriggerEnter(*b, other);
                else HookDispatch::TriggerExit(*b, other);
            } else {
                if (enter) HookDispatch::CollisionEnter(*b, c);
                else HookDispatch::CollisionExit(*b, c);
            }
        }
    }
}

// --- queries -------------------------------------------------------------------------------------

namespace {
struct RayCollector final : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    float length = 0;
    int layerMask = 0;
    bool hitTriggers = true;
    std::vector<RaycastHit>* all = nullptr;  // null: keep the nearest only
    RaycastHit nearest;

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, part);
        if (!c || !c->isActiveAndEnabled()) return m_closestHitFraction;
        if (!(layerMask & (1 << c->gameObject().layer()))) return m_closestHitFraction;
        if (c->isTrigger && !hitTriggers) return m_closestHitFraction;
        if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        RaycastHit h;
        h.point = ToGlm(from.lerp(to, r.m_hitFraction));
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = glm::normalize(ToGlm(n));
        h.distance = static_cast<float>(r.m_hitFraction) * length;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.gameObject = &c->gameObject();
        h.transform = h.rigidbody ? &h.rigidbody->transform() : &c->transform();
        if (all) {
            all->push_back(h);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        nearest = h;
        return m_closestHitFraction;
    }
};

// Bullet casts segments; "no limit" is a long one.
constexpr float kLongestRay = 1e6f;

// The segment and filters of a query; false for an empty ray.
bool SetUpRay(RayCollector& rc, const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
              bool hitTriggers) {
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    const float dist = std::min(maxDistance, kLongestRay);
    rc.from = ToBt(origin);
    rc.to = ToBt(origin + direction / len * dist);
    rc.length = dist;
    rc.layerMask = layerMask;
    rc.hitTriggers = hitTriggers;
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggers triggers) {
    RayCollector rc;
    const bool hitTriggers = triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
    if (!SetUpRay(rc, origin, direction, maxDistance, layerMask, hitTriggers)) return false;
    Sync();
    world_->rayTest(rc.from, rc.to, rc);
    if (!rc.hasHit()) return false;
    hit = rc.nearest;
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out,
                             float maxDistance, int layerMask, QueryTriggers triggers) {
    out.clear();
    RayCollector rc;
    const bool hitTriggers = triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
    if (!SetUpRay(rc, origin, direction, maxDistance, layerMask, hitTriggers)) return 0;
    Sync();
    rc.all = &out;
    world_->rayTest(rc.from, rc.to, rc);
    // A stable insertion sort: hits are few, and std::stable_sort takes a buffer from the heap.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j].distance < out[j - 1].distance; --j) std::swap(out[j], out[j - 1]);
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out, int layerMask,
                                QueryTriggers triggers) {
    out.clear();
    if (!(radius >= 0)) return 0;
    Sync();
    struct Collect final : btBroadphaseAabbCallback {
        glm::vec3 centre;
        float radius2 = 0;
        int layerMask = 0;
        bool hitTriggers = true;
        std::vector<Collider*>* out = nullptr;
        void Consider(Collider* c) {
            if (!c || !c->isActiveAndEnabled()) return;
            if (!(layerMask & (1 << c->gameObject().layer()))) return;
            if (c->isTrigger && !hitTriggers) return;
            const glm::vec3 d = c->ClosestPoint(centre) - centre;
            if (glm::dot(d, d) <= radius2) out->push_back(c);
        }
        bool process(const btBroadphaseProxy* p) override {
            const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            if (static_cast<NativeKind>(o->getUserIndex()) == NativeKind::Body) {
                // By index: the body's parts, each tested on its own.
                const auto& parts = static_cast<Rigidbody*>(o->getUserPointer())->solids_;
                for (size_t i = 0; i < parts.size(); ++i) Consider(parts[i]);
            } else {
                Consider(ColliderOf(o, -1));
            }
            return true;
        }
    } collect;
    collect.centre = centre;
    collect.radius2 = radius * radius;
    collect.layerMask = layerMask;
    collect.hitTriggers = triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
    collect.out = &out;
    const btVector3 r(radius, radius, radius);
    broadphase_->aabbTest(ToBt(centre) - r, ToBt(centre) + r, collect);
    return static_cast<int>(out.size());
}

}  // namespace engine
