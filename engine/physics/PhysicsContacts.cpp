// Contacts of a step turned into enter and exit hooks on both sides.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/HookDispatch.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorldDetail.h"
#include "engine/physics/TransformStamp.h"

namespace engine {

using namespace physics_detail;

// The user index says which type the user pointer holds. For a body, part is the index of a child
// in its compound, which RebuildBodyShape fills in the order of solids_, so the same index finds
// the collider. With three solids, part 2 is the last one, while 3 or -1 gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int part) {
    switch (static_cast<NativeKind>(o->getUserIndex())) {
        case NativeKind::Collider:
            return static_cast<Collider*>(o->getUserPointer());
        case NativeKind::Body: {
            auto* b = static_cast<Rigidbody*>(o->getUserPointer());
            if (b->solids_.empty()) return nullptr;
            // Without a compound the lone collider's shape is the body's shape, so part is no
            // child index and is ignored.
            if (!b->native_->compound) return b->solids_.front();
            if (part < 0 || part >= static_cast<int>(b->solids_.size())) return nullptr;
            return b->solids_[static_cast<size_t>(part)];
        }
    }
    return nullptr;
}

// Opens a new round of pairs_, which DeliverContacts closes with Finish, so the two must run in
// that order.
void PhysicsWorld::CollectContacts() {
    pairs_.Begin();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        // A manifold can outlive its points: the boxes still overlap but the shapes do not touch.
        if (np == 0) continue;
        // Distance is negative when the shapes overlap, so the smallest one decides: points at 0.3
        // and -0.01 give -0.01.
        btScalar nearest = m->getContactPoint(0).getDistance();
        for (int k = 1; k < np; ++k) nearest = std::min(nearest, m->getContactPoint(k).getDistance());
        if (nearest > kContactOffset) continue;
        const btManifoldPoint& p = m->getContactPoint(0);
        Collider* a = ColliderOf(m->getBody0(), p.m_index0);
        Collider* b = ColliderOf(m->getBody1(), p.m_index1);
        if (!a || !b || a == b) continue;
        // The applied state is what the Bullet world was last given; isTrigger may have been
        // changed since.
        const bool trigger = a->appliedTrigger_ || b->appliedTrigger_;
        if (!trigger) {
            // Bit 2 of the applied flags is set by SyncBody for a kinematic body: gravity and
            // kinematic make 3, and 3 & 2 is not zero. Solid contacts between static and kinematic
            // sides are thus not reported.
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
    // Each event gets an entry, even an exit or a trigger with no points, so that index i means
    // the same event in both lists. The entry holds a start and a count, not a pointer, because
    // points_ may move while it grows.
    for (const auto& e : events) {
        EventPoints ep;
        ep.start = static_cast<int>(points_.size());
        if (e.kind == Kind::Enter && !e.pair.trigger) {
            const auto* m = static_cast<const btPersistentManifold*>(e.pair.source);
            // The pair may name its sides in the other order than the manifold. Each side is to
            // get the normal pointing towards itself: with a floor as first body and a normal of
            // (0, -1, 0), a crate as side a gets (0, 1, 0) and the floor keeps (0, -1, 0).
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
    // The body's object hears of contacts on its child colliders too; the test keeps an object
    // that holds both from being called twice.
    if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();
    if (!trigger) {
        c.collider = &other;
        c.rigidbody = otherBody;
        c.gameObject = &other.gameObject();
        c.transform = otherBody ? &otherBody->transform() : &other.transform();
        c.contacts.clear();
        for (int k = 0; k < count; ++k) {
            // A copy, since both sides read the same points and just one of them flips the normal.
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
            Behaviour* b = AsBehaviour(o->components()[i].get());
            if (!b || ComponentCast<Collider>(b)) continue;
            if (trigger) {
                if (enter)
                    HookDispatch::TriggerEnter(*b, other);
                else
                    HookDispatch::TriggerExit(*b, other);
            } else {
                if (enter)
                    HookDispatch::CollisionEnter(*b, c);
                else
                    HookDispatch::CollisionExit(*b, c);
            }
        }
    }
}

}  // namespace engine
