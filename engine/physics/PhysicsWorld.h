#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldRegistry.h"

class btVector3;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Engine;
class Collider;
class Rigidbody;

// The 3D physics world of a running game, on Bullet: gravity (0, -9.81, 0), one step per fixed
// step of the frame loop, after the physics hooks; collision and trigger hooks after each step.
// Components register themselves; the Physics class is the public face for queries.
class PhysicsWorld final : public EngineModule {
  public:
    // Shapes closer than this count as touching.
    static constexpr float kContactOffset = 0.01f;
    // A body whose speeds stay below these (m/s, rad/s) for two seconds falls asleep.
    static constexpr float kSleepLinear = 0.1f;
    static constexpr float kSleepAngular = 0.1f;
    // Contact manifolds and collision algorithms pooled up front (Bullet's default is 4,096 of
    // each): a level has tens of bodies, hence some hundreds of touching pairs at most.
    static constexpr int kContactPool = 256;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    void FixedStep(double dt) override;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);
    bool queriesHitTriggers = true;

    // Brings the world up to date with the scene: new and moved bodies and colliders, changed
    // fields. Runs before every step and every query.
    void Sync();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggers triggers);
    // Every hit along the ray, nearest first; returns how many.
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out, float maxDistance,
                   int layerMask, QueryTriggers triggers);

    // Whether a solid static collider (no body, not a trigger) crosses the segment. One the segment
    // starts inside does not count: a ray does not hit a collider's surface from within.
    bool StaticBetween(const glm::vec3& from, const glm::vec3& to);

    // Colliders within `radius` of `centre` (closest point); returns how many.
    int OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out, int layerMask, QueryTriggers triggers);

    btDiscreteDynamicsWorld& native() { return *world_; }
    // Rigid bodies in the world (the developer overlay shows the count).
    int bodyCount() const;

    // --- used by the components ------------------------------------------------------------------
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(Collider& c);
    void Remove(Collider& c);
    // Resolves a Bullet object (and, for a compound body, the part index) to its collider.
    static Collider* ColliderOf(const btCollisionObject* o, int part);

  private:
    void Attach(Collider& c);
    void Detach(Collider& c);
    // `moved`: some transform changed, or an object changed parents, since the last sync.
    [[gnu::noinline]] void SyncCollider(Collider& c, bool moved);
    // Past the quick checks: the collider or its chain changed.
    [[gnu::noinline]] void ResyncCollider(Collider& c, std::uint64_t chain);
    // Its shape's fields or its scale changed: the shape resized or made again.
    void ReshapeCollider(Collider& c, const glm::vec3& scale);
    // It or its chain moved: placed again, on its body or as an object of its own.
    void RepositionCollider(Collider& c, const glm::vec3& scale);
    void SyncBody(Rigidbody& b, bool moved);
    void RebuildBodyShape(Rigidbody& b);
    void PlaceOwnObject(Collider& c);
    void AddOwnObject(Collider& c);
    void RemoveOwnObject(Collider& c);
    void PlaceRiders(Rigidbody& b);
    void ReaddBody(Rigidbody& b);
    void WakeAround(const btCollisionObject& o);
    void ResetIfEmpty();
    // Whether any object of the world is awake (static colliders sleep; triggers never do).
    bool AnyActive() const;
    // Whether a dynamic body of the world sleeps (only those are woken).
    bool AnyAsleep() const;
    // The same around the box the broadphase holds for it: where it was before a change.
    void WakeAroundPlaced(const btCollisionObject& o);
    // Wakes the sleeping dynamic bodies whose boxes touch the box from mn to mx, padded a little.
    void WakeSleepersIn(const btVector3& mn, const btVector3& mx);
    void WriteBack();
    void CollectContacts();
    void DeliverContacts();
    // Exit hooks for pairs that ended because a side left the world.
    void DeliverEnded(const std::vector<ContactPairs<Collider>::Pair>& ended);
    static void DeliverToSide(Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody, bool trigger,
                              bool enter, const ContactPoint* points, int count, bool flip, Collision& scratch);

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    WorldRegistry<Rigidbody, Collider> registry_{256, 512};

    bool stepping_ = false;                // syncing for a step, not for a query
    mutable bool noneAsleep_ = false;      // known that no dynamic body sleeps (see AnyAsleep)
    int collectedManifolds_ = -1;          // the dispatcher's manifolds when contacts were last collected
    std::uint64_t syncedChanges_ = ~0ull;  // Transform::Changes() when the last sync began
    ContactPairs<Collider> pairs_;
    struct EventPoints {
        int start = 0, count = 0;
        bool flipForA = false;  // the points' normals face b; a must see them turned round
    };
    std::vector<ContactPoint> points_;  // contact points of this step's enter events
    std::vector<EventPoints> eventPoints_;
    Collision scratch_;
    // Lists of the pairs that end when a side leaves, one a level of nesting (an exit hook may
    // remove another collider): kept, so a removal does not allocate once they have grown.
    std::deque<std::vector<ContactPairs<Collider>::Pair>> endedLists_;
    size_t endedDepth_ = 0;
    class EndedList;

    friend class Rigidbody;
    friend class Collider;
};

}  // namespace engine
