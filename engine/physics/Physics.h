#pragma once
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the running engine's 3D physics world.
class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance, on the layers of the mask. Triggers are hit
    // unless the query or the world's setting says otherwise. A ray starting inside a collider
    // does not hit that collider's surface from within.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = Layers::kDefaultRaycastMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        int layerMask = Layers::kDefaultRaycastMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = Layers::kDefaultRaycastMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                                              int layerMask = Layers::kDefaultRaycastMask,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = Layers::kDefaultRaycastMask,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    // As RaycastAll, into a list the caller keeps (no allocation once it has grown); returns the count.
    static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                               int layerMask = Layers::kDefaultRaycastMask, QueryTriggers triggers = QueryTriggers::UseGlobal);

    // The colliders whose shape reaches within `radius` of `centre` (measured to their closest
    // point), on the layers of the mask, into a list the caller keeps; returns the count. Each
    // collider once, in no particular order.
    static int OverlapSphereNonAlloc(const glm::vec3& centre, float radius, std::vector<Collider*>& results, int layerMask = ~0,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // Hands moved transforms and changed fields to the world now instead of before the next step.
    static void SyncTransforms();
};

}  // namespace engine
