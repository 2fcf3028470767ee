/*
 * Switches the popup on and off, fills its level caption and turns the button's click into
 * restartBtnClicked, leaving the restart itself to whoever listens.
 */
#pragma once
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The lose popup: one button that plays the level again.
class GameLoosePopupView : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> restartBtn;
    engine::Ref<engine::Text> levelTextField;
    engine::Signal<> restartBtnClicked;

    GameLoosePopupView() {
        restartBtnClicked.Connect([] {});
    }

    static void Fields(engine::FieldList& f) {
        f.Add("restartBtn", &GameLoosePopupView::restartBtn);
        f.Add("levelTextField", &GameLoosePopupView::levelTextField);
    }

    void Load() { gameObject().SetActive(true); }
    void Unload() { gameObject().SetActive(false); }
    void SetLevelTextFieldText(const std::string& text) {
        // The {0} slot takes the given text, so "7" gives "LEVEL 7" where the pattern is not
        // translated; without a text field the call does nothing.
        if (levelTextField) levelTextField->text = engine::TrFormat("LEVEL {0}", text);
    }

  protected:
    void Start() override {
        if (restartBtn) restartBtn->onClick.AddListener([this] { restartBtnClicked.Raise(); });
    }
    void OnDestroy() override {
        // The listener holds this, so it must not outlive the view.
        if (restartBtn) restartBtn->onClick.RemoveAllListeners();
    }
};
