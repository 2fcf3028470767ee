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
    const glm::vec3 up = transform().up();
    // Turn only at a bound it is heading for: after a long frame it stands past the bound, and
    // turning again on the next (short) frame would keep it there. Once turned it heads away from
    // every bound it stands at, so it turns once a frame at most.
    for (int axis = 0; axis < 3; ++axis) {
        if (minPosOffset[axis] == 0 && maxPosOffset[axis] == 0) continue;
        const float heading = up[axis] * static_cast<float>(direction);
        if ((p[axis] <= minPos[axis] && heading < 0) || (p[axis] >= maxPos[axis] && heading > 0)) {
            ChangeDirection();
            break;
        }
    }
    // The frame's own time, as the other motion effects move by: a smoothed one lags behind an
    // uneven frame and carries a long frame's step into the short ones after it.
    const float step = static_cast<float>(engine::Time::deltaTime()) * moveSpeed * static_cast<float>(direction);
    transform().Translate(glm::vec3(0, step, 0), engine::Space::Self);
}

}  // namespace Framework::Components
