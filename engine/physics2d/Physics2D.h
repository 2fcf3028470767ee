#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

class Collider2D;

// Queries and settings of the running engine's 2D physics world.
class Physics2D {
  public:
    static constexpr int kDefaultRaycastLayers = Layers::kDefaultRaycastMask;

    // Every 2D collider containing the point, on the layers of the mask, in the order Box2D
    // reports them.
    static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point, int layerMask = kDefaultRaycastLayers);
    // As OverlapPointAll, into a list the caller keeps; returns the count.
    static int OverlapPointNonAlloc(const glm::vec2& point, std::vector<Collider2D*>& results,
                                    int layerMask = kDefaultRaycastLayers);
    // The first of them, or null.
    static Collider2D* OverlapPoint(const glm::vec2& point, int layerMask = kDefaultRaycastLayers);

    static glm::vec2 gravity();
    static void SetGravity(const glm::vec2& g);
};

}  // namespace engine
