#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "framework/Views/BaseGoSwitcherView.h"

// An on/off switch button: a click flips what it shows at once and raises `stateChanged` with the
// new position, for its switch controller to hand on.
class ButtonSwitcherView : public Framework::Views::BaseGoSwitcherView {
  public:
    engine::Ref<engine::Button> changeStateBtn;
    engine::Signal<bool> stateChanged;
    bool state = false;

    static void Fields(engine::FieldList& f) {
        BaseGoSwitcherView::Fields(f);
        f.Add("changeStateBtn", &ButtonSwitcherView::changeStateBtn);
    }

  protected:
    void Start() override {
        if (changeStateBtn)
            changeStateBtn->onClick.AddListener([this] {
                state = Switch();
                stateChanged.Raise(state);
            });
    }
    void OnDestroy() override {
        if (changeStateBtn) changeStateBtn->onClick.RemoveAllListeners();
    }
};
