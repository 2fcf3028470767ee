// Ray casts against the world.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/HookDispatch.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorldDetail.h"
#include "engine/physics/TransformStamp.h"

namespace engine {

using namespace physics_detail;

// --- queries -------------------------------------------------------------------------------------

namespace {
// Receives each hit of a ray cast, drops those the filters refuse and keeps either the nearest or
// the whole list. When listing, m_closestHitFraction is left alone so that a near hit does not cut
// off those behind it; m_collisionObject stays unset as well, so hasHit() tells nothing in that
// mode.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    float length = 0;
    int layerMask = 0;
    bool hitTriggers = true;
    std::vector<RaycastHit>* all = nullptr;  // null: keep the nearest only
    RaycastHit nearest;

    // Layer and trigger filters need the collider, which is known once there is a hit, so no
    // object is turned away here by its collision group.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, part);
        // Returning the fraction unchanged ignores this hit without shortening the ray, so a
        // collider behind it can still be found.
        if (!c || !c->isActiveAndEnabled()) return m_closestHitFraction;
        // Layer 3 is bit 8: a mask of 12 lets it through, a mask of 4 does not.
        if (!(layerMask & (1 << c->gameObject().layer()))) return m_closestHitFraction;
        if (c->isTrigger && !hitTriggers) return m_closestHitFraction;
        if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        RaycastHit h;
        h.point = ToGlm(from.lerp(to, r.m_hitFraction));
        // Some hits carry the normal in the object's own space; the object's rotation brings it to
        // world space.
        const btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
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
        // hasHit() looks at this pointer, so Raycast would report a miss without it.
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
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 0) || !(maxDistance > 0)) return false;
    const float dist = std::min(maxDistance, kLongestRay);
    rc.from = ToBt(origin);
    // Dividing by the length makes the distance count in world units: direction (0, 0, 2) with a
    // distance of 10 ends 10 away, not 20.
    rc.to = ToBt(origin + direction / len * dist);
    rc.length = dist;
    rc.layerMask = layerMask;
    rc.hitTriggers = hitTriggers;
    return true;
}
}  // namespace

// Leaves hit untouched when it returns false.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
    RayCollector rc;
    const bool hitTriggers = triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
    if (!SetUpRay(rc, origin, direction, maxDistance, layerMask, hitTriggers)) return false;
    // Brings in scene changes made since the last sync, so the ray meets colliders where they are
    // now.
    Sync();
    world_->rayTest(rc.from, rc.to, rc);
    if (!rc.hasHit()) return false;
    hit = rc.nearest;
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out, float maxDistance,
                             int layerMask, QueryTriggers triggers) {
    // Cleared before the ray is checked, so an empty ray leaves an empty list and not the results
    // of an earlier query.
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

bool PhysicsWorld::StaticBetween(const glm::vec3& from, const glm::vec3& to) {
    // Any hit will do, and nothing is kept: a blast asks this of every body it reaches.
    struct AnyStatic final : btCollisionWorld::RayResultCallback {
        // AddOwnObject gives the kStatic group to solid colliders without a body, so bodies and
        // triggers are turned away before their shapes are tested.
        bool needsCollision(btBroadphaseProxy* p) const override { return (p->m_collisionFilterGroup & kStatic) != 0; }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
            const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, part);
            if (!c || !c->isActiveAndEnabled() || c->isTrigger) return m_closestHitFraction;
            m_collisionObject = r.m_collisionObject;
            m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    } any;
    Sync();
    world_->rayTest(ToBt(from), ToBt(to), any);
    return any.hasHit();
}

// Works in two stages: the broadphase offers objects whose boxes meet the cube around the sphere,
// then Consider measures the true distance to each collider. The results come in no set order.
int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out, int layerMask,
                                QueryTriggers triggers) {
    out.clear();
    // Refuses a negative or NaN radius; zero is allowed and asks what lies at the point itself.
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
            // Squared distances spare a root. With radius 2 the limit is 4: a closest point 1.5
            // away gives 2.25 and is kept, while one offset by (1.9, 1.9, 1.9) lies inside the
            // cube but gives 10.83 and is dropped.
            const glm::vec3 d = c->ClosestPoint(centre) - centre;
            if (glm::dot(d, d) <= radius2) out->push_back(c);
        }
        bool process(const btBroadphaseProxy* p) override {
            const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            // A body's solid parts share its one object, while its triggers have objects of their
            // own and arrive through the other branch, so a collider is not considered twice.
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
