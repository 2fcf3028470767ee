/*
 * Static front for the physics world: each call looks up the PhysicsWorld module of the current
 * engine and forwards to it, directly or through another overload. Nothing is stored here, so
 * settings and results belong to that world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up on each call instead of cached, so a call reaches whichever engine is current at that
// moment; one must be current before these functions are used.
PhysicsWorld& World() { return Engine::Current().Module<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// For callers that only need a yes or no: the world still fills in a hit, which is dropped here.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    RaycastHit hit;
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
    return World().Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

// Builds a new list on each call; code that queries often can keep its own list and use
// RaycastNonAlloc.
std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    World().RaycastAll(origin, direction, out, maxDistance, layerMask, triggers);
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                             QueryTriggers triggers) {
    // The same world query as RaycastAll, but the caller's vector is passed straight through, so
    // its capacity can be reused.
    return World().RaycastAll(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& centre, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggers triggers) {
    return World().OverlapSphere(centre, radius, results, layerMask, triggers);
}

glm::vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { World().SetGravity(g); }
// Belongs to the world, so a change affects all callers whose query leaves triggers at UseGlobal.
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { World().queriesHitTriggers = on; }
void Physics::SyncTransforms() { World().Sync(); }

}  // namespace engine
