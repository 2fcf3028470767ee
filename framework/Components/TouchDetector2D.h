#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Collider2D;
class FieldList;
}  // namespace engine

namespace Framework::Components {

// While the primary pointer is held, finds the 2D colliders under it and calls the IRayCastListiner
// of the last one the physics engine reports (one listener only). As in 3D, a pointer held still
// dispatches once.
class TouchDetector2D : public engine::Behaviour {
  public:
    glm::vec2 mousePos{0, 0};      // world units
    glm::vec2 lastMousePos{0, 0};  // where the last dispatch happened
    int collisionLayerMask = engine::Layers::kDefaultRaycastMask;
    bool ignoreUI = false;  // true: taps over UI elements are not looked at

    static void Fields(engine::FieldList& f);

  protected:
    void Update() override;

  private:
    std::vector<engine::Collider2D*> hits_;  // reused from frame to frame
};

}  // namespace Framework::Components
