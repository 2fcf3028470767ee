/*
 * Switches the win popup on and off and turns its button's click into nextLevelBtnClicked; loading
 * the next level is left to the listener.
 */
#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "framework/Interfaces/IState.h"
#include "game/Views/StarRatingView.h"

// The win popup: the win's star rating and one button that goes on to the next level.
class GameWinPopupView : public engine::Behaviour, public Framework::Interfaces::IState {
  public:
    engine::Ref<engine::Button> nextLevelBtn;
    // Only held here: Load does not fill it in, so whoever shows the popup sets the stars on it
    // directly.
    engine::Ref<StarRatingView> rating;
    engine::Signal<> nextLevelBtnClicked;

    GameWinPopupView() {
        nextLevelBtnClicked.Connect([] {});
    }

    static void Fields(engine::FieldList& f) {
        f.Add("nextLevelBtn", &GameWinPopupView::nextLevelBtn);
        f.Add("rating", &GameWinPopupView::rating);
    }

    void Load() override { gameObject().SetActive(true); }
    void Unload() override { gameObject().SetActive(false); }

  protected:
    void Start() override {
        if (nextLevelBtn) nextLevelBtn->onClick.AddListener([this] { nextLevelBtnClicked.Raise(); });
    }
    void OnDestroy() override {
        // Start's listener captures this, so it is taken off before the view goes away.
        if (nextLevelBtn) nextLevelBtn->onClick.RemoveAllListeners();
    }
};
