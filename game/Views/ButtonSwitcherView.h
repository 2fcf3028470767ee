#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/Views/BaseGoSwitcherView.h"

// An on/off switch button: a click flips what it shows at once and raises `onStateChanged` until
// the late frame step, for its switch controller to hand on.
class ButtonSwitcherView : public Framework::Views::BaseGoSwitcherView {
  public:
    engine::Ref<engine::Button> changeStateBtn;
    bool onStateChanged = false;
    bool state = false;

    static void Fields(engine::FieldList& f) {
        BaseGoSwitcherView::Fields(f);
        f.Add("changeStateBtn", &ButtonSwitcherView::changeStateBtn);
    }

    void MyLateUpdate() { onStateChanged = false; }

  protected:
    void Start() override {
        if (changeStateBtn)
            changeStateBtn->onClick.AddListener([this] {
                state = Switch();
                onStateChanged = true;
            });
    }
    void OnDestroy() override {
        if (changeStateBtn) changeStateBtn->onClick.RemoveAllListeners();
    }
};
