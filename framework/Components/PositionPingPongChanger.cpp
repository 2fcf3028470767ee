/*
 * Moves the object along its own y axis and calls ChangeDirection at limits set around the start
 * position. StartEffect records that position, so it has to run before Reset.
 */
#include "framework/Components/PositionPingPongChanger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Framework::Components {

void PositionPingPongChanger::Fields(engine::FieldList& f) {
    MoveEffect::Fields(f);
    f.Add("minPosOffset", &PositionPingPongChanger::minPosOffset);
    f.Add("maxPosOffset", &PositionPingPongChanger::maxPosOffset);
    f.Add("moveSpeed", &PositionPingPongChanger::moveSpeed);
}

void PositionPingPongChanger::StartEffect() {
    effectIsOn = true;
    // Each start takes the present position, so a restart elsewhere moves the limits too: y 2 with
    // offsets -1 and 3 gives 1 and 5.
    starPos = transform().position();
    minPos = starPos + minPosOffset;
    maxPos = starPos + maxPosOffset;
}

void PositionPingPongChanger::Reset() { transform().SetPosition(starPos); }

void PositionPingPongChanger::Update() {
    if (!effectIsOn) return;
    const glm::vec3 p = transform().position();
    // Each tested axis may reverse; two reversing in one frame cancel out.
    for (int axis = 0; axis < 3; ++axis) {
        // With both offsets zero the limits coincide, and one of the tests below would hold in
        // every frame.
        if (minPosOffset[axis] == 0 && maxPosOffset[axis] == 0) continue;
        if (p[axis] <= minPos[axis])
            ChangeDirection();
        else if (p[axis] >= maxPos[axis])
            ChangeDirection();
    }
    const float step = static_cast<float>(engine::Time::smoothDeltaTime()) * moveSpeed * static_cast<float>(direction);
    // The step follows the object's own axes while the limits are world positions, so a rotated
    // object can meet one on x or z.
    transform().Translate(glm::vec3(0, step, 0), engine::Space::Self);
}

}  // namespace Framework::Components
