#pragma once
#include "engine/di/Needs.h"
#include "game/Controllers/SwitcherController.h"

// The vibration switch: built with the model bound as "vibroSwitcherModel".
class VibroSwitcherController : public SwitcherController {
  public:
    explicit VibroSwitcherController(Framework::Models::SwitchModel* _switchModel) : SwitcherController(_switchModel) {}

    static void Dependencies(engine::di::Needs<VibroSwitcherController>& n) {
        n.Construct<Framework::Models::SwitchModel*>({"vibroSwitcherModel"});
    }
};
