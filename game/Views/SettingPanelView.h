/*
 * Wires the settings button to a sliding panel and hands the switches on that panel to other code.
 * The view acts on the settings button alone: it does not listen to the switches or keep their
 * values.
 */
#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/Components/SlideToPointUIPanelComponent.h"
#include "framework/Interfaces/IState.h"
#include "game/Views/ButtonSwitcherView.h"

// The settings button and the panel it slides in and out, with the sound, vibration and
// reduced-motion switches.
class SettingPanelView : public engine::Behaviour, public Framework::Interfaces::IState {
  public:
    engine::Ref<engine::Button> settingsBtn;
    engine::Ref<ButtonSwitcherView> vibroBtn;
    engine::Ref<ButtonSwitcherView> soundBtn;
    engine::Ref<ButtonSwitcherView> motionBtn;  // reduced motion; may be none
    engine::Ref<Framework::Components::SlideToPointUIPanelComponent> slidePanel;

    static void Fields(engine::FieldList& f) {
        f.Add("settingsBtn", &SettingPanelView::settingsBtn);
        f.Add("vibroBtn", &SettingPanelView::vibroBtn);
        f.Add("soundBtn", &SettingPanelView::soundBtn);
        f.Add("motionBtn", &SettingPanelView::motionBtn);
        f.Add("slidePanel", &SettingPanelView::slidePanel);
    }

    void Load() override { gameObject().SetActive(true); }
    void Unload() override { gameObject().SetActive(false); }
    ButtonSwitcherView* GetVibroBtnView() const { return vibroBtn.get(); }
    ButtonSwitcherView* GetSoundBtnView() const { return soundBtn.get(); }
    // Null when the scene has no such switch, so a caller checks before using it.
    ButtonSwitcherView* GetMotionBtnView() const { return motionBtn.get(); }

  protected:
    void Start() override {
        if (settingsBtn)
            settingsBtn->onClick.AddListener([this] {
                // Tested at each click and not when the listener is added, so a button without a
                // panel does nothing.
                if (slidePanel) slidePanel->SwitchState();
            });
    }
    void OnDestroy() override {
        // Clears the whole onClick list, including a listener that other code added to this
        // button.
        if (settingsBtn) settingsBtn->onClick.RemoveAllListeners();
    }
};
