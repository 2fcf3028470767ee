#pragma once
#include <glm/vec3.hpp>

#include "framework/Components/MoveEffect.h"

namespace Framework::Components {

// Moves its object back and forth along its own local y axis between two bounds taken relative
// to where the effect started. On a kinematic body it carries (and pushes) dynamic bodies.
class PositionPingPongChanger : public MoveEffect {
  public:
    glm::vec3 minPosOffset{0, 0, 0};
    glm::vec3 maxPosOffset{0, 0, 0};
    float moveSpeed = 0;

    glm::vec3 starPos{0, 0, 0};
    glm::vec3 minPos{0, 0, 0};
    glm::vec3 maxPos{0, 0, 0};
    int direction = 1;

    static void Fields(engine::FieldList& f);

    // Restarted with its level in place, its object back where it started: moving from there as
    // its enable hook starts it.
    void RestartInPlace() override {
        direction = 1;
        effectIsOn = false;
        if (playOnEnable) StartEffect();
    }

    void StartEffect() override;
    void Reset() override;
    void ChangeDirection() { direction = direction == 1 ? -1 : 1; }

  protected:
    void Update() override;
};

}  // namespace Framework::Components
