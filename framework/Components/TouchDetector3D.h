#pragma once
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class FieldList;
}

namespace Framework::Components {

// While the primary pointer is held (and not over UI), casts a ray from the main camera through it
// and calls every IRayCastListiner along the ray, nearest first. A pointer held still dispatches
// once; each frame in which it has moved dispatches again.
class TouchDetector3D : public engine::Behaviour {
  public:
    static constexpr float kRayLength = 1000;

    glm::vec2 mousePos{0, 0};      // screen pixels
    glm::vec2 lastMousePos{0, 0};  // where the last dispatch happened
    int collisionLayerMask = engine::Layers::kDefaultRaycastMask;

    static void Fields(engine::FieldList& f);

  protected:
    void Update() override;

  private:
    std::vector<engine::RaycastHit> hits_;  // reused from frame to frame
};

}  // namespace Framework::Components
