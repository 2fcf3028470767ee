#pragma once
#include "engine/di/Needs.h"
#include "game/Controllers/SwitcherController.h"

// The reduced-motion switch: built with the model bound as "motionSwitcherModel".
class MotionSwitcherController : public SwitcherController {
  public:
    explicit MotionSwitcherController(Framework::Models::SwitchModel* _switchModel) : SwitcherController(_switchModel) {}

    static void Dependencies(engine::di::Needs<MotionSwitcherController>& n) {
        n.Construct<Framework::Models::SwitchModel*>({"motionSwitcherModel"});
    }
};
