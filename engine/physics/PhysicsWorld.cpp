// The world itself: Bullet set up, bodies and colliders entering and leaving, the step.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/HookDispatch.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldDetail.h"
#include "engine/physics/TransformStamp.h"

namespace engine {

using namespace physics_detail;

namespace {

// Group and mask as usual; besides, the parts of one body never meet each other.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        Rigidbody* b0 = OwnerBody(static_cast<const btCollisionObject*>(p0->m_clientObject));
        return !b0 || b0 != OwnerBody(static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

btScalar Combine(int mode, btScalar a, btScalar b) {
    switch (static_cast<PhysicMaterialCombine>(mode)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        default:
            return (a + b) / 2;
    }
}

// Our objects keep their combine modes in user index 2 (friction in the low byte, bounce in the
// next); objects that are not ours keep Bullet's own rule.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    if (a->getUserIndex2() < 0 || b->getUserIndex2() < 0)
        return btClamped(a->getFriction() * b->getFriction(), btScalar(-10), btScalar(10));
    return Combine(std::max(a->getUserIndex2() & 0xff, b->getUserIndex2() & 0xff), a->getFriction(), b->getFriction());
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    if (a->getUserIndex2() < 0 || b->getUserIndex2() < 0) return a->getRestitution() * b->getRestitution();
    return Combine(std::max((a->getUserIndex2() >> 8) & 0xff, (b->getUserIndex2() >> 8) & 0xff), a->getRestitution(),
                   b->getRestitution());
}

// Bullet grows its list of manifolds the first time a level's bodies touch in numbers (a blast
// reaching the blocks); made a level's size up front, that frame allocates nothing.
class LevelDispatcher final : public btCollisionDispatcher {
  public:
    LevelDispatcher(btCollisionConfiguration* config, int manifolds) : btCollisionDispatcher(config) {
        m_manifoldsPtr.reserve(manifolds);
    }
};

// The pair cache's array and hash tables grow only as pairs arrive, and nothing else can size them:
// a level's worth of stand-in pairs added and taken out again leaves them grown. Done before any
// filter or ghost callback is set, which would look at the stand-ins' (absent) objects.
void GrowPairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
    std::vector<btBroadphaseProxy> proxies(static_cast<size_t>(pairs) + 1);
    for (size_t i = 0; i < proxies.size(); ++i) {
        proxies[i].m_uniqueId = static_cast<int>(i) + 1;
        proxies[i].m_collisionFilterGroup = 1;
        proxies[i].m_collisionFilterMask = -1;
    }
    for (int i = 1; i <= pairs; ++i) cache.addOverlappingPair(&proxies[0], &proxies[static_cast<size_t>(i)]);
    for (int i = 1; i <= pairs; ++i) cache.removeOverlappingPair(&proxies[0], &proxies[static_cast<size_t>(i)], &dispatcher);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    // Links the lists Bullet's small blocks are kept on (installed before main).
    (void)physics_detail::BulletMemoryPooled();
    // Pools for a level's worth of touching pairs; past them Bullet takes from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPool;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPool;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<LevelDispatcher>(config_.get(), kContactPool);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    GrowPairCache(*broadphase_->getOverlappingPairCache(), *dispatcher_, kContactPool);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81, 0));
    // The step refreshes the boxes of active objects only; whatever moves a sleeping or static one
    // refreshes its box there and then.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    points_.reserve(64);
    eventPoints_.reserve(64);
    scratch_.contacts.reserve(8);
    endedLists_.emplace_back().reserve(16);
    // The broadphase's ray stack is grown by the first ray through a non-empty tree: made now, the
    // first tap of a game casts without an allocation.
    // So is each tree's pair stack, by the first box moved across another's: a blast's first step.
    if (auto* dbvt = dynamic_cast<btDbvtBroadphase*>(broadphase_.get())) {
        for (int i = 0; i < dbvt->m_rayTestStacks.size(); ++i) dbvt->m_rayTestStacks[i].reserve(btDbvt::DOUBLE_STACKSIZE);
        for (btDbvt& tree : dbvt->m_sets) tree.m_stkStack.reserve(btDbvt::DOUBLE_STACKSIZE);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Scenes go before modules, so nothing should be left; if something is, let it go quietly.
    for (Collider* c : registry_.colliders()) {
        if (c->native_ && c->native_->object && c->native_->object->getBroadphaseHandle())
            world_->removeCollisionObject(c->native_->object.get());
        c->worldIndex_ = -1;
        c->world_ = nullptr;
        c->attached_ = false;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : registry_.bodies()) {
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

int PhysicsWorld::bodyCount() const { return static_cast<int>(registry_.bodies().size()); }

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(world_->getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : registry_.bodies()) {
        if (!b->inWorld_ || !b->useGravity) continue;
        b->native_->body->setGravity(ToBt(g));
        b->native_->body->activate(true);
    }
}

// --- registration --------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.worldIndex_ >= 0) return;
    b.world_ = this;
    registry_.Enter(b);
    b.inWorld_ = false;
    b.shapeDirty_ = true;
    b.appliedFlags_ = -1;
    b.appliedMass_ = -1;
    b.appliedDrag_ = -1;
    // Colliders below it may now belong to it.
    for (Collider* c : b.GetComponentsInChildren<Collider>()) c->attachDirty_ = true;
}

class PhysicsWorld::EndedList {
  public:
    explicit EndedList(PhysicsWorld& w) : w_(w) {
        if (w.endedDepth_ == w.endedLists_.size()) w.endedLists_.emplace_back().reserve(16);
        list = &w.endedLists_[w.endedDepth_++];
        list->clear();
    }
    ~EndedList() {
        list->clear();
        --w_.endedDepth_;
    }
    EndedList(const EndedList&) = delete;
    EndedList& operator=(const EndedList&) = delete;
    std::vector<ContactPairs<Collider>::Pair>* list;

  private:
    PhysicsWorld& w_;
};

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b.worldIndex_ < 0) return;
    Joint::BodyLeaving(*this, b);
    // Its colliders leave the world with it (they come back as static ones, or as parts of another
    // body, at the next update if they stay active): their contacts end now. The exit hooks run
    // first, while everything they may look at is still in place.
    {
        EndedList scratch(*this);
        std::vector<ContactPairs<Collider>::Pair>& ended = *scratch.list;
        for (Collider* c : b.solids_) pairs_.Remove(c, ended);
        for (Collider* c : b.triggers_) pairs_.Remove(c, ended);
        if (!ended.empty()) DeliverEnded(ended);
    }
    if (b.worldIndex_ < 0) return;
    RigidbodyNative& n = b.Native();
    if (b.inWorld_) {
        WakeAround(*n.body);
        world_->removeRigidBody(n.body.get());
        b.inWorld_ = false;
        ResetIfEmpty();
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
    registry_.Leave(b);
}

void PhysicsWorld::Add(Collider& c) {
    if (registry_.Enter(c)) c.world_ = this;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.worldIndex_ < 0) return;
    // Exit hooks first, while the collider and its body are still in place.
    {
        EndedList scratch(*this);
        pairs_.Remove(&c, *scratch.list);
        if (!scratch.list->empty()) DeliverEnded(*scratch.list);
    }
    if (c.worldIndex_ < 0) return;
    Detach(c);
    registry_.Leave(c);
}

bool PhysicsWorld::AnyAsleep() const {
    // Once none sleeps, none does until a step or a body sent to sleep: bodies entering or waking
    // add none, so a batch of them entering asks the list once, not once a body.
    if (noneAsleep_) return false;
    // Every dynamic body of the world is in this list (a static one is never woken).
    const auto& bodies = world_->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
        if (!bodies[i]->isStaticOrKinematicObject() && bodies[i]->getActivationState() == ISLAND_SLEEPING) return true;
    noneAsleep_ = true;
    return false;
}

void PhysicsWorld::WakeAround(const btCollisionObject& o) {
    // Nothing asleep, nothing to wake: a level coming in or going out skips the searches.
    if (!AnyAsleep()) return;
    btVector3 mn, mx;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
    WakeSleepersIn(mn, mx);
}

void PhysicsWorld::WakeAroundPlaced(const btCollisionObject& o) {
    const btBroadphaseProxy* p = o.getBroadphaseHandle();
    if (!p || !AnyAsleep()) return;
    WakeSleepersIn(p->m_aabbMin, p->m_aabbMax);
}

void PhysicsWorld::WakeSleepersIn(const btVector3& mn, const btVector3& mx) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            if (auto* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(p->m_clientObject)))
                if (!rb->isStaticOrKinematicObject() && rb->getActivationState() == ISLAND_SLEEPING) rb->activate(true);
            return true;
        }
    } waker;
    const btVector3 pad(0.05, 0.05, 0.05);
    broadphase_->aabbTest(mn - pad, mx + pad, waker);
}

void PhysicsWorld::ResetIfEmpty() {
    // The broadphase's trees keep the shape their history gave them, and the order in which they
    // meet pairs follows it; boxes are refreshed only for what moves, so nothing reshapes them
    // each step. Emptied (a level torn down), they start over as in a new world: the next level
    // plays as it would in a new game.
    if (world_->getNumCollisionObjects() == 0) broadphase_->resetPool(dispatcher_.get());
}

void PhysicsWorld::FixedStep(double dt) {
    // The step recomputes the boxes of every active object first: moved bodies leave theirs to it.
    stepping_ = true;
    Sync();
    stepping_ = false;
    Joint::BeforeStep(*this, dt);
    // Nothing awake going in (and no pair made or dropped since the last look): the step moves
    // nothing and touches no contact, so there is nothing to write back or compare.
    const bool still = world_->getDispatcher()->getNumManifolds() == collectedManifolds_ && !AnyActive();
    world_->stepSimulation(dt, 0);
    noneAsleep_ = false;
    if (still) return;
    WriteBack();
    CollectContacts();
    collectedManifolds_ = world_->getDispatcher()->getNumManifolds();
    DeliverContacts();
    Joint::AfterStep(*this);
}

bool PhysicsWorld::AnyActive() const {
    const auto& all = world_->getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
        if (all[i]->isActive()) return true;
    return false;
}

void PhysicsWorld::WriteBack() {
    for (size_t i = 0; i < registry_.bodies().size(); ++i) {
        Rigidbody& b = *registry_.bodies()[i];
        if (!b.inWorld_) continue;
        RigidbodyNative& n = *b.native_;
        if (b.isKinematic && !n.hasMoveTarget) continue;
        n.hasMoveTarget = false;
        const btTransform& t = n.body->getWorldTransform();
        if (SameTransform(t, n.written)) continue;
        n.written = t;
        Transform& tr = b.transform();
        tr.SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
        const std::uint64_t before = b.stamp_;
        b.stamp_ = TransformStamp(tr);
        // A solid collider on the body's own object has seen all but this move, which is the
        // body's own: the next sync need not look at it again.
        for (Collider* c : b.solids_)
            if (c->syncedChain_ == before && &c->gameObject() == &b.gameObject()) c->syncedChain_ = b.stamp_;
        PlaceRiders(b);
    }
}

}  // namespace engine
