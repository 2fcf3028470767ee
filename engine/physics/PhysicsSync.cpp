// Bringing the Bullet world up to date with the scene: colliders placed on their bodies or as
// objects of their own, bodies with their mass, flags and poses.
#include "engine/physics/PhysicsWorld.h"

#include <cstring>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/HookDispatch.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorldDetail.h"
#include "engine/physics/TransformStamp.h"

namespace engine {

using namespace physics_detail;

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

// Rigidbody is final: an exact type check instead of a dynamic_cast over every component.
Rigidbody* RigidbodyOn(SceneObject& o) {
    for (const auto& comp : o.components())
        if (const Component& c = *comp; !c.destroyRequested() && typeid(c) == typeid(Rigidbody))
            return static_cast<Rigidbody*>(comp.get());
    return nullptr;
}
}  // namespace

void PhysicsWorld::Attach(Collider& c) {
    c.attachDirty_ = false;
    c.syncedChain_ = 0;  // the next sync goes through everything
    c.seenValid_ = false;
    c.parentSeen_ = c.gameObject().parent();
    Rigidbody* rb = nullptr;
    for (SceneObject* o = &c.gameObject(); o && !rb; o = o->parent())
        if (Rigidbody* r = RigidbodyOn(*o); r && r->world_ == this && r->worldIndex_ >= 0) rb = r;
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
    // Triggers stay awake so that they notice resting bodies when they grow or move. A solid static
    // collider sleeps, as Bullet's own addRigidBody leaves a static body: the step then neither
    // refreshes its box nor looks again at its pairs with sleeping bodies.
    o.forceActivationState(c.isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    PlaceOwnObject(c);
    world_->addCollisionObject(&o, group, MaskOf(group));
    WakeAround(o);
}

void PhysicsWorld::RemoveOwnObject(Collider& c) {
    if (!c.native_ || !c.native_->object || !c.native_->object->getBroadphaseHandle()) return;
    WakeAround(*c.native_->object);
    world_->removeCollisionObject(c.native_->object.get());
    ResetIfEmpty();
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
    if (b.useGravity)
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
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

void PhysicsWorld::SyncBody(Rigidbody& b, bool moved) {
    RigidbodyNative& n = b.native_ ? *b.native_ : b.Native();
    btRigidBody& body = *n.body;
    const int flags = (b.useGravity ? 1 : 0) | (b.isKinematic ? 2 : 0) | (static_cast<int>(b.constraints) << 2);
    if (flags != b.appliedFlags_) {
        const bool kindChanged = b.appliedFlags_ < 0 || ((b.appliedFlags_ ^ flags) & 2);
        b.appliedFlags_ = flags;
        auto factor = [&](RigidbodyConstraints x) { return HasFlag(b.constraints, x) ? 0.0 : 1.0; };
        body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                       factor(RigidbodyConstraints::FreezePositionY),
                                       factor(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                        factor(RigidbodyConstraints::FreezeRotationY),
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

    if (!b.inWorld_) {
        const Transform& t = b.transform();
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
    if (!moved && !n.hasMoveTarget) return;  // nothing moved it
    const Transform& t = b.transform();
    const std::uint64_t s = moved ? TransformStamp(t) : b.stamp_;
    if (s != b.stamp_) {
        // Moved by code: a dynamic body is placed there, a kinematic one travels there in the step.
        b.stamp_ = s;
        const btTransform pose = WorldPose(t);
        if (b.isKinematic)
            body.setWorldTransform(pose);
        else {
            body.setCenterOfMassTransform(pose);
            body.activate(true);
        }
        n.written = pose;
        if (!stepping_ || !body.isActive()) world_->updateSingleAabb(&body);
        PlaceRiders(b);
    }
    if (n.hasMoveTarget) {
        body.setWorldTransform(n.moveTarget);
        if (!stepping_ || !body.isActive()) world_->updateSingleAabb(&body);
        PlaceRiders(b);
    }
}

// --- the step ------------------------------------------------------------------------------------

void Collider::NoteSeen() {
    // A NaN among the applied values never compares equal: such a collider keeps taking the full
    // look, as it would without the copy.
    const ShapeKey key = Key();
    const glm::vec3 centre = Center();
    seenValid_ =
        watched_ && key == key && centre == centre && appliedFriction_ == appliedFriction_ && appliedBounce_ == appliedBounce_;
    if (!seenValid_) return;
    std::memcpy(seenShape_, watched_, 4 * static_cast<size_t>(watchedWords_));
    const PhysicMaterial* m = material.get();
    seenMaterial_ = m;
    if (m)
        seenMaterialValues_ = {m->dynamicFriction, m->bounciness, static_cast<int>(m->frictionCombine),
                               static_cast<int>(m->bounceCombine)};
}

void PhysicsWorld::SyncCollider(Collider& c, bool moved) {
    // A new parent counts as a move (see Transform::Changes).
    if (c.attachDirty_ || (moved && c.gameObject().parent() != c.parentSeen_) || c.isTrigger != c.appliedTrigger_) Attach(c);
    if (!c.attached_) return;
    // Unchanged since the last sync (no transform on its way to the root moved, no field of its
    // shape or material changed): nothing to do. Most of a level stands still. When no transform
    // at all changed since the last sync, its chain is as it was then (0: not synced since it was
    // attached).
    const std::uint64_t chain = moved || c.syncedChain_ == 0 ? TransformStamp(c.transform()) : c.syncedChain_;
    // The bytes of the shape fields and the material as the last full sync saw them: no virtual
    // call, no float compare.
    if (chain == c.syncedChain_ && c.SameAsSeen()) return;
    const Collider::ShapeKey key = c.Key();
    const MaterialValues material = MaterialOf(c.material.get());
    if (chain == c.syncedChain_ && key == c.appliedKey_ && c.Center() == c.appliedCenter_ &&
        static_cast<float>(material.friction) == c.appliedFriction_ &&
        static_cast<float>(material.restitution) == c.appliedBounce_ && material.combine == c.appliedCombine_) {
        c.NoteSeen();  // equal as values, not as bytes (a 0 that became -0)
        return;
    }
    ResyncCollider(c, chain);
}

void PhysicsWorld::ResyncCollider(Collider& c, std::uint64_t chain) {
    c.syncedChain_ = chain;
    const glm::vec3 scale = c.transform().lossyScale();
    bool poseDirty = false;
    if (const Collider::ShapeKey key = c.Key(); !(key == c.appliedKey_) || scale != c.appliedScale_) {
        c.appliedKey_ = key;
        c.appliedScale_ = scale;
        poseDirty = true;
        ReshapeCollider(c, scale);
    }
    if (c.Center() != c.appliedCenter_) {
        c.appliedCenter_ = c.Center();
        poseDirty = true;
    }
    Rigidbody* rb = c.body_;
    const std::uint64_t s = rb ? TransformStamp(c.transform(), &rb->gameObject()) : TransformStamp(c.transform());
    if (s != c.stamp_ || poseDirty) {
        c.stamp_ = s;
        RepositionCollider(c, scale);
    }
    const MaterialValues mv = MaterialOf(c.material.get());
    // Kept as floats: compared as floats.
    if (static_cast<float>(mv.friction) != c.appliedFriction_ || static_cast<float>(mv.restitution) != c.appliedBounce_ ||
        mv.combine != c.appliedCombine_) {
        c.appliedFriction_ = static_cast<float>(mv.friction);
        c.appliedBounce_ = static_cast<float>(mv.restitution);
        c.appliedCombine_ = mv.combine;
        if (c.native_->object) SetMaterial(*c.native_->object, mv);
        if (rb && !c.isTrigger && !rb->solids_.empty() && rb->solids_.front() == &c) SetMaterial(*rb->native_->body, mv);
    }
    c.NoteSeen();
}

void PhysicsWorld::ReshapeCollider(Collider& c, const glm::vec3& scale) {
    ColliderNative& n = *c.native_;
    Rigidbody* rb = c.body_;
    const bool solidPart = rb && !c.isTrigger;
    // What rests on the old shape may lose its support.
    WakeAroundPlaced(solidPart ? static_cast<const btCollisionObject&>(*rb->native_->body) : *n.object);
    if (c.Resize(*n.shape, scale)) {
        // Bullet keeps a pair's contact points in the shapes' own space, where a resized solid's
        // old points would still hold things up: its pairs start over (this step makes their
        // contacts again). A trigger keeps its pairs (an explosion grows one every step).
        if (solidPart) {
            RigidbodyNative& bn = *rb->native_;
            if (c.childIndex_ >= 0 && bn.compound) bn.compound->updateChildTransform(c.childIndex_, n.local, true);
            ApplyMass(*rb, *bn.body);
            if (bn.body->getBroadphaseHandle()) {
                world_->getPairCache()->cleanProxyFromPairs(bn.body->getBroadphaseHandle(), dispatcher_.get());
                world_->updateSingleAabb(bn.body.get());
                WakeAround(*bn.body);
            }
        } else if (n.object->getBroadphaseHandle()) {
            if (!c.isTrigger) world_->getPairCache()->cleanProxyFromPairs(n.object->getBroadphaseHandle(), dispatcher_.get());
            world_->updateSingleAabb(n.object.get());
            WakeAround(*n.object);
        }
        return;
    }
    std::unique_ptr<btCollisionShape> old = c.MakeShape(scale);
    std::swap(n.shape, old);
    if (solidPart) {
        RebuildBodyShape(*rb);
        return;
    }
    if (n.object->getBroadphaseHandle())
        world_->getPairCache()->cleanProxyFromPairs(n.object->getBroadphaseHandle(), dispatcher_.get());
    n.object->setCollisionShape(n.shape.get());
    if (n.object->getBroadphaseHandle()) {
        world_->updateSingleAabb(n.object.get());
        WakeAround(*n.object);
    }
}

void PhysicsWorld::RepositionCollider(Collider& c, const glm::vec3& scale) {
    ColliderNative& n = *c.native_;
    Rigidbody* rb = c.body_;
    if (!rb) {
        WakeAroundPlaced(*n.object);  // what rested on it where it was
        PlaceOwnObject(c);
        WakeAround(*n.object);
        return;
    }
    const btTransform local = LocalPose(c, c.appliedCenter_, *rb, scale);
    if (SameTransform(local, n.local)) return;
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

void PhysicsWorld::Sync() {
    // Read first: a change made while this sync runs is looked at by the next one.
    const std::uint64_t changes = Transform::Changes();
    const bool moved = changes != syncedChanges_;
    const auto& colliders = registry_.colliders();
    if (registry_.structureDirty) {
        registry_.structureDirty = false;
        for (size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i]->attachDirty_) Attach(*colliders[i]);
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider& c = *colliders[i];
        // The common case first, without a call: nothing moved, the collider is placed and its
        // fields read as the last full sync saw them.
        if (!moved && !c.attachDirty_ && c.attached_ && c.isTrigger == c.appliedTrigger_ && c.SameAsSeen()) continue;
        SyncCollider(c, moved);
    }
    const auto& bodies = registry_.bodies();
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i], moved);
    syncedChanges_ = changes;
}

}  // namespace engine
