#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/Components/MoveEffect.h"

namespace engine {
class Transform;
}

namespace Framework::Components {

// Turns its object about its own pivot; the axis is the world position of `aroundPoint` taken as
// a direction (so an aroundPoint at world (0, 0, 1) turns the object in the screen plane).
class RotateAround : public MoveEffect {
  public:
    float rotateSpeeed = 0;  // degrees per second
    engine::Ref<engine::Transform> aroundPoint;
    glm::vec3 direction{0, 0, 0};  // editor value kept for content; the step does not read it

    glm::vec3 startPos{0, 0, 0};
    glm::quat startRot{1, 0, 0, 0};

    static void Fields(engine::FieldList& f);

    void StartEffect() override;
    void Reset() override;
    void SetAroundPointPosition(const glm::vec3& position);

  protected:
    void Update() override;
};

}  // namespace Framework::Components
