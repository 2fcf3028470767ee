#pragma once

namespace Framework::Models {

// An on/off switch of the settings panel, loaded from and stored in the settings store.
class SwitchModel {
  public:
    virtual ~SwitchModel() = default;

    // Tells the switch controller, until the next late tick, to show `state` on its button.
    bool currentSwitchStateValueLoaded = false;
    // The position, true = on.
    bool state = false;

    virtual void LoadCurrentStateValue() { currentSwitchStateValueLoaded = true; }
    // Applies and stores a position the player chose.
    virtual void StateChanged(bool _state) = 0;
    virtual void MyLateUpdate() { currentSwitchStateValueLoaded = false; }
};

}  // namespace Framework::Models
