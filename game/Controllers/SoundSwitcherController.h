#pragma once
#include "engine/di/Needs.h"
#include "game/Controllers/SwitcherController.h"

// The sound switch: built with the model bound as "soundSwitcherModel".
class SoundSwitcherController : public SwitcherController {
  public:
    explicit SoundSwitcherController(Framework::Models::SwitchModel* _switchModel) : SwitcherController(_switchModel) {}

    static void Dependencies(engine::di::Needs<SoundSwitcherController>& n) {
        n.Construct<Framework::Models::SwitchModel*>({"soundSwitcherModel"});
    }
};
