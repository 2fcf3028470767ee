/*
 * Keeps a Box2D world in step with the scene's 2D bodies and colliders and reports trigger
 * overlaps to behaviours. A fixed step has a set order: Sync carries changed fields and transforms
 * into Box2D, the solver runs, WriteBack copies dynamic poses to the transforms, and hooks come
 * last, so they see the new poses. Changes are found by comparing fields with their applied copies
 * and transforms with stamps. Adding a collider only registers it; its fixture is made by the next
 * Sync, which point queries also run first.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/HookDispatch.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/TransformStamp.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The 2D pose of a transform: its xy position and its turn about z.
glm::vec2 PlanePos(const Transform& t) { return glm::vec2(t.position()); }
// Turns the x axis and measures where it points in the xy plane, giving radians from -pi to pi. A
// quarter turn about z takes (1, 0, 0) to (0, 1, 0), and atan2(1, 0) is pi/2.
float PlaneAngle(const Transform& t) {
    const glm::vec3 r = t.rotation() * glm::vec3(1, 0, 0);
    return std::atan2(r.y, r.x);
}
glm::vec2 Rotate(const glm::vec2& v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
b2BodyType NativeType(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
// Reads back the collider address that MakeFixture puts in the fixture definition's user data.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
}  // namespace

PhysicsWorld2D::PhysicsWorld2D(Engine&) : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Scenes go before modules; anything still registered just forgets the world.
    for (Collider2D* c : registry_.colliders()) {
        // The fixtures and bodies are freed along with the b2World, so the pointers are only
        // dropped here. An index of -1 makes a later Remove return at once.
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->body_ = nullptr;
        c->worldIndex_ = -1;
        c->world_ = nullptr;
    }
    for (Rigidbody2D* b : registry_.bodies()) {
        b->body_ = nullptr;
        b->colliders_.clear();
        b->worldIndex_ = -1;
        b->world_ = nullptr;
    }
}

glm::vec2 PhysicsWorld2D::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(const glm::vec2& g) {
    world_->SetGravity({g.x, g.y});
    // Box2D does not move sleeping bodies, so one at rest would ignore the new gravity until
    // something else woke it.
    for (Rigidbody2D* b : registry_.bodies()) b->body_->SetAwake(true);
}

// --- registration --------------------------------------------------------------------------------

void PhysicsWorld2D::Add(Rigidbody2D& b) {
    if (b.worldIndex_ >= 0) return;
    const Transform& t = b.transform();
    b2BodyDef def;
    def.type = NativeType(b.bodyType);
    const glm::vec2 p = PlanePos(t);
    def.position.Set(p.x, p.y);
    def.angle = PlaneAngle(t);
    def.linearVelocity.Set(b.pendingVelocity_.x, b.pendingVelocity_.y);
    def.angularVelocity = glm::radians(b.pendingAngular_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body_ = world_->CreateBody(&def);
    // Box2D gathers forces until the next Step. Sync sets the real mass before that, so the
    // pending force acts on the right mass.
    if (b.pendingForce_ != glm::vec2(0)) b.body_->ApplyForceToCenter({b.pendingForce_.x, b.pendingForce_.y}, true);
    if (b.pendingTorque_ != 0) b.body_->ApplyTorque(b.pendingTorque_, true);
    // Handed over once: without the reset, a body that leaves and comes back would get the same
    // push again.
    b.pendingVelocity_ = {0, 0};
    b.pendingAngular_ = 0;
    b.pendingForce_ = {0, 0};
    b.pendingTorque_ = 0;
    b.world_ = this;
    registry_.Enter(b);
    b.appliedType_ = static_cast<int>(b.bodyType);
    b.appliedMass_ = -1;
    b.appliedGravity_ = b.appliedDrag_ = b.appliedAngularDrag_ = -1;
    // The flag is compared as 0 or 1, so -1 matches neither and the first SyncBody is sure to
    // apply it.
    b.appliedFreeze_ = -1;
    b.massDirty_ = true;
    b.kinematicMove_ = false;
    b.writtenPos_ = p;
    b.writtenAngle_ = def.angle;
    b.stamp_ = TransformStamp(t);
    // Colliders below may so far be static or belong to a body higher up. Attach looks for the
    // nearest body again and leaves those alone that already have a nearer one.
    for (Collider2D* c : b.GetComponentsInChildren<Collider2D>()) c->attachDirty_ = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& b) {
    if (b.worldIndex_ < 0) return;
    // Its colliders leave with it; exit hooks first, while everything is still in place.
    std::vector<ContactPairs<Collider2D>::Pair> ended;
    for (Collider2D* c : b.colliders_) pairs_.Remove(c, ended);
    DeliverEnded(ended);
    // An exit hook may itself have removed this body; then everything below is already done and
    // body_ is null.
    if (b.worldIndex_ < 0) return;
    for (Collider2D* c : b.colliders_) {
        if (c->fixture_) WakeAround(*c->fixture_);
        c->fixture_ = nullptr;  // they go with the body
        c->body_ = nullptr;
        // Colliders that stay registered find a new owner at the next Sync: a body further up, or
        // a static body of their own.
        c->attachDirty_ = true;
    }
    b.colliders_.clear();
    world_->DestroyBody(b.body_);
    b.body_ = nullptr;
    registry_.Leave(b);
}

void PhysicsWorld2D::Add(Collider2D& c) {
    if (registry_.Enter(c)) c.world_ = this;
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    if (c.worldIndex_ < 0) return;
    // A local list, so a hook that removes further colliders does not change what DeliverEnded is
    // walking through.
    std::vector<ContactPairs<Collider2D>::Pair> ended;
    pairs_.Remove(&c, ended);
    DeliverEnded(ended);
    if (c.worldIndex_ < 0) return;
    Detach(c);
    registry_.Leave(c);
}

void PhysicsWorld2D::DeliverEnded(const std::vector<ContactPairs<Collider2D>::Pair>& ended) {
    for (const auto& p : ended) {
        DeliverToSide(*p.a, *p.b, false);
        DeliverToSide(*p.b, *p.a, false);
    }
}

// --- colliders -----------------------------------------------------------------------------------

void PhysicsWorld2D::Attach(Collider2D& c) {
    c.attachDirty_ = false;
    c.parentSeen_ = c.gameObject().parent();
    Rigidbody2D* rb = nullptr;
    // Walks up from the collider's own object and takes the first body registered in this world. A
    // body that has left is passed over, so its colliders can join one further up.
    for (SceneObject* o = &c.gameObject(); o && !rb; o = o->parent())
        if (Rigidbody2D* r = o->GetComponent<Rigidbody2D>(); r && r->world_ == this && r->worldIndex_ >= 0) rb = r;
    const bool placed = c.fixture_ != nullptr;
    // Same owner and same trigger state: the fixture stays, and its contacts with it.
    if (placed && c.body_ == rb && c.appliedTrigger_ == c.isTrigger) return;
    Detach(c);
    c.body_ = rb;
    if (!rb) {
        b2BodyDef def;
        def.type = b2_staticBody;
        const glm::vec2 p = PlanePos(c.transform());
        def.position.Set(p.x, p.y);
        def.angle = PlaneAngle(c.transform());
        c.ownBody_ = world_->CreateBody(&def);
        c.stamp_ = TransformStamp(c.transform());
    } else {
        // The stamp stops short of the body's object. Moving the whole body leaves it unchanged;
        // only a move of the collider within the body counts.
        c.stamp_ = TransformStamp(c.transform(), &rb->gameObject());
        rb->colliders_.push_back(&c);
        rb->massDirty_ = true;
    }
    MakeFixture(c);
}

void PhysicsWorld2D::MakeFixture(Collider2D& c) {
    const Transform& t = c.transform();
    const glm::vec2 scale = glm::vec2(t.lossyScale());
    c.appliedKey_ = c.Key();
    c.appliedScale_ = scale;
    c.appliedOffset_ = c.offset;
    c.appliedTrigger_ = c.isTrigger;
    const glm::vec2 off = c.offset * scale;
    // On the body's own object, the scaled offset is already in the body's frame, with no turn
    // between them.
    if (!c.body_ || &c.body_->gameObject() == &c.gameObject()) {
        c.localCentre_ = off;
        c.localAngle_ = 0;
    } else {
        const Transform& bt = c.body_->transform();
        const float ba = PlaneAngle(bt), ca = PlaneAngle(t);
        // Goes through world space into the body's frame. With the body at (2, 0) turned 90
        // degrees and the collider at (2, 3) with no offset, the difference (0, 3) turned back by
        // 90 degrees gives (3, 0).
        const glm::vec2 world = PlanePos(t) + Rotate(off, ca);
        c.localCentre_ = Rotate(world - PlanePos(bt), -ba);
        c.localAngle_ = ca - ba;
    }
    b2FixtureDef def;
    def.isSensor = c.isTrigger;
    // Equal density sets only how the mass is spread over the shapes; ApplyMass scales the total
    // to the body's mass field.
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2Body& body = c.body_ ? *c.body_->body_ : *c.ownBody_;
    c.fixture_ = c.CreateFixture(body, def, c.localCentre_, c.localAngle_, scale);
    body.SetAwake(true);
    WakeAround(*c.fixture_);
}

void PhysicsWorld2D::DropFixture(Collider2D& c) {
    if (!c.fixture_) return;
    // Must come before the fixture is destroyed, because WakeAround reads its box and its body.
    WakeAround(*c.fixture_);
    c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
}

void PhysicsWorld2D::Detach(Collider2D& c) {
    DropFixture(c);
    // The fixture is dropped first: DestroyBody would free it too and leave fixture_ dangling.
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    if (Rigidbody2D* rb = c.body_) {
        std::erase(rb->colliders_, &c);
        rb->massDirty_ = true;
    }
    c.body_ = nullptr;
}

void PhysicsWorld2D::SyncCollider(Collider2D& c) {
    if (c.attachDirty_ || c.gameObject().parent() != c.parentSeen_ || c.isTrigger != c.appliedTrigger_) Attach(c);
    if (!c.fixture_) return;
    const Transform& t = c.transform();
    bool rebuild = !(c.Key() == c.appliedKey_) || glm::vec2(t.lossyScale()) != c.appliedScale_ || c.offset != c.appliedOffset_;
    // Must cover the same stretch of the hierarchy as the stamp taken in Attach, or an unmoved
    // collider would look moved.
    const std::uint64_t s = c.body_ ? TransformStamp(t, &c.body_->gameObject()) : TransformStamp(t);
    if (s != c.stamp_) {
        c.stamp_ = s;
        // A static collider moves with its own body and keeps its fixture; dynamic bodies around
        // the new place are woken to react to it.
        if (c.ownBody_) {
            const glm::vec2 p = PlanePos(t);
            c.ownBody_->SetTransform({p.x, p.y}, PlaneAngle(t));
            WakeAround(*c.fixture_);
        } else {
            rebuild = true;  // moved within its body
        }
    }
    if (rebuild) {
        // Box2D clones shapes into fixtures; a changed shape is a new fixture. Contacts are found
        // again in the next step, so a shape that keeps touching does not exit and enter.
        DropFixture(c);
        MakeFixture(c);
        // Box2D works the mass out again from density when fixtures come and go, so the body's own
        // mass has to be put back.
        if (c.body_) c.body_->massDirty_ = true;
    }
}

// --- bodies --------------------------------------------------------------------------------------

void PhysicsWorld2D::ApplyMass(Rigidbody2D& b) {
    b.massDirty_ = false;
    b.appliedMass_ = b.mass;
    if (b.bodyType != RigidbodyType2D::Dynamic) return;
    b.body_->ResetMassData();
    b2MassData md;
    b.body_->GetMassData(&md);
    const float m = std::max(b.mass, 1e-4f);
    // Inertia grows in proportion to mass. A 2 by 2 box at density 1 has mass 4 and inertia 2.67;
    // with the mass field at 2, the inertia becomes 1.33. The test avoids dividing by zero when
    // the shapes give no mass.
    if (md.mass > 0) md.I = md.I * m / md.mass;
    md.mass = m;
    b.body_->SetMassData(&md);
}

void PhysicsWorld2D::SyncBody(Rigidbody2D& b) {
    b2Body& body = *b.body_;
    if (static_cast<int>(b.bodyType) != b.appliedType_) {
        b.appliedType_ = static_cast<int>(b.bodyType);
        body.SetType(NativeType(b.bodyType));
        // Box2D recalculates mass data on a type change, and ApplyMass skips bodies that are not
        // dynamic, so a body turned dynamic needs it now.
        b.massDirty_ = true;
    }
    if (b.gravityScale != b.appliedGravity_) {
        b.appliedGravity_ = b.gravityScale;
        body.SetGravityScale(b.gravityScale);
        body.SetAwake(true);
    }
    if (b.drag != b.appliedDrag_ || b.angularDrag != b.appliedAngularDrag_) {
        b.appliedDrag_ = b.drag;
        b.appliedAngularDrag_ = b.angularDrag;
        body.SetLinearDamping(b.drag);  // Box2D damps as v *= 1 / (1 + dt * drag)
        body.SetAngularDamping(b.angularDrag);
    }
    if (static_cast<int>(b.freezeRotation) != b.appliedFreeze_) {
        b.appliedFreeze_ = static_cast<int>(b.freezeRotation);
        body.SetFixedRotation(b.freezeRotation);
    }
    if (b.massDirty_ || b.mass != b.appliedMass_) ApplyMass(b);

    const Transform& t = b.transform();
    const std::uint64_t s = TransformStamp(t);
    // WriteBack renews the stamp after its own writes, so a difference here means that something
    // else moved the transform.
    if (s == b.stamp_) return;
    b.stamp_ = s;
    const glm::vec2 p = PlanePos(t);
    const float a = PlaneAngle(t);
    if (b.bodyType == RigidbodyType2D::Kinematic) {
        // Travel to the new pose during the step, so that what is in the way gets pushed.
        const b2Vec2 now = body.GetPosition();
        const float dt = static_cast<float>(Time::kFixedStep);
        // The speed that covers the distance in exactly one step: 0.1 units in a step of 0.02
        // seconds needs 5 units per second.
        body.SetLinearVelocity({(p.x - now.x) / dt, (p.y - now.y) / dt});
        body.SetAngularVelocity((a - body.GetAngle()) / dt);
        b.kinematicMove_ = true;
        b.kinematicTarget_ = p;
        b.kinematicAngle_ = a;
    } else {
        // Dynamic and static bodies are placed at once; a dynamic one keeps its velocity.
        body.SetTransform({p.x, p.y}, a);
        body.SetAwake(true);
    }
    b.writtenPos_ = p;
    b.writtenAngle_ = a;
}

void PhysicsWorld2D::Sync() {
    const auto& colliders = registry_.colliders();
    if (registry_.structureDirty) {
        registry_.structureDirty = false;
        for (size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i]->attachDirty_) Attach(*colliders[i]);
    }
    // Colliders go before bodies: fixtures made or dropped here mark the mass dirty, and SyncBody
    // corrects it in the same pass. The body's Box2D pose may still be old, since MakeFixture
    // measures from the transforms.
    for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
    const auto& bodies = registry_.bodies();
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
}

// Wakes the dynamic bodies with a fixture whose bounding box overlaps that of f, its own body
// included. Boxes are enough here, as waking one body too many does no more than cost some solver
// work.
void PhysicsWorld2D::WakeAround(b2Fixture& f) {
    struct Waker final : b2QueryCallback {
        bool ReportFixture(b2Fixture* x) override {
            if (x->GetBody()->GetType() == b2_dynamicBody) x->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    b2AABB box = f.GetAABB(0);
    if (f.GetBody()->GetType() == b2_staticBody || !f.GetBody()->IsAwake()) {
        // A static body's proxy moves only with SetTransform; measure the shape where it is now.
        f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    }
    world_->QueryAABB(&waker, box);
}

void PhysicsWorld2D::FixedStep(double dt) {
    Sync();
    world_->Step(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
    WriteBack();
    CollectAndDeliver();
}

void PhysicsWorld2D::WriteBack() {
    for (size_t i = 0; i < registry_.bodies().size(); ++i) {
        Rigidbody2D& b = *registry_.bodies()[i];
        b2Body& body = *b.body_;
        if (b.bodyType == RigidbodyType2D::Kinematic) {
            if (!b.kinematicMove_) continue;
            // Land exactly where the code put the transform, and stop there.
            body.SetTransform({b.kinematicTarget_.x, b.kinematicTarget_.y}, b.kinematicAngle_);
            // Without this the body would coast on during the following steps, since nothing slows
            // a kinematic body.
            body.SetLinearVelocity({0, 0});
            body.SetAngularVelocity(0);
            b.kinematicMove_ = false;
            continue;
        }
        if (b.bodyType != RigidbodyType2D::Dynamic) continue;
        const b2Vec2 p = body.GetPosition();
        const float a = body.GetAngle();
        // An exact comparison is meant: a resting body keeps the very same numbers, and its
        // transform is then not written.
        if (p.x == b.writtenPos_.x && p.y == b.writtenPos_.y && a == b.writtenAngle_) continue;
        b.writtenPos_ = {p.x, p.y};
        b.writtenAngle_ = a;
        Transform& t = b.transform();
        // Depth is kept, while the rotation becomes a pure turn about z, so any tilt about x or y
        // is lost once the body moves.
        t.SetPositionAndRotation(glm::vec3(p.x, p.y, t.position().z), glm::angleAxis(a, glm::vec3(0, 0, 1)));
        // Taken after the write. Otherwise the next Sync would take this write for a move by code,
        // and place and wake the body at every step.
        b.stamp_ = TransformStamp(t);
    }
}

void PhysicsWorld2D::CollectAndDeliver() {
    pairs_.Begin();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        // Box2D keeps a contact as soon as the bounding boxes overlap; only touching means that
        // the shapes themselves meet.
        if (!c->IsTouching()) continue;
        const b2Fixture* fa = c->GetFixtureA();
        const b2Fixture* fb = c->GetFixtureB();
        // Pairs of two solid shapes are left to the solver and raise no hooks; at least one side
        // must be a trigger.
        if (!fa->IsSensor() && !fb->IsSensor()) continue;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) continue;
        pairs_.Add(a, a->id_, b, b->id_, true, c);
    }
    const auto& events = pairs_.Finish();
    using Kind = ContactPairs<Collider2D>::Kind;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        const bool enter = e.kind == Kind::Enter;
        // An enter that Announce turns down reaches neither side. Exits are delivered without
        // asking.
        if (enter && !pairs_.Announce(e.pair)) continue;
        DeliverToSide(*e.pair.a, *e.pair.b, enter);
        DeliverToSide(*e.pair.b, *e.pair.a, enter);
    }
}

void PhysicsWorld2D::DeliverToSide(Collider2D& self, Collider2D& other, bool enter) {
    SceneObject* targets[2] = {&self.gameObject(), nullptr};
    // With the collider on a child object, both the child and the body's object hear of it. When
    // they are the same object, the second slot stays null and each hook runs once.
    if (Rigidbody2D* rb = self.body_; rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
    for (SceneObject* o : targets) {
        if (!o) continue;
        // The size is read anew on each round, since a hook may add or remove components on this
        // object.
        for (size_t i = 0; i < o->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components()[i].get());
            if (!b || dynamic_cast<Collider2D*>(b)) continue;
            if (enter)
                HookDispatch::TriggerEnter2D(*b, other);
            else
                HookDispatch::TriggerExit2D(*b, other);
        }
    }
}

// --- queries -------------------------------------------------------------------------------------

int PhysicsWorld2D::OverlapPoint(const glm::vec2& point, int layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    // Brings in moves and new colliders since the last step, so the answer fits the scene as it is
    // now.
    Sync();
    struct Finder final : b2QueryCallback {
        b2Vec2 p;
        int mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // The query matches bounding boxes only, so TestPoint decides on the real shape. The
            // mask holds one bit per layer: layer 3 needs the bit with value 8.
            if (c && (mask & (1 << c->gameObject().layer())) && f->TestPoint(p)) out->push_back(c);
            return true;
        }
    } finder;
    finder.p = {point.x, point.y};
    finder.mask = layerMask;
    finder.out = &out;
    // A tiny box around the point, just to find candidates; the exact test still uses the point
    // itself.
    const b2Vec2 e(1e-4f, 1e-4f);
    world_->QueryAABB(&finder, b2AABB{finder.p - e, finder.p + e});
    return static_cast<int>(out.size());
}

}  // namespace engine
