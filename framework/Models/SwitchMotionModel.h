#pragma once
#include "framework/Models/SwitchModel.h"

namespace Framework::Models {

// The reduced-motion switch: settings key "reducedMotion" (1 = on: no shake, no flashes, calmer
// effects; default 0), applied to the engine's visual effects.
class SwitchMotionModel : public SwitchModel {
  public:
    static constexpr const char* kKey = "reducedMotion";

    void LoadCurrentStateValue() override;
    void StateChanged(bool _state) override;
    void MyLateUpdate() override { currentSwitchStateValueLoaded = false; }

  private:
    static void Apply(bool reduced);
};

}  // namespace Framework::Models
