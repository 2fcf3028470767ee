/*
 * Forwards the bar's button clicks as signals and lets its owner set what the bar shows. Start
 * links the restart, hints and menu buttons to their signals, and OnDestroy unlinks them. The view
 * keeps no hint count or level number of its own: captions arrive as ready text, and the owner
 * decides when the add-hint sign appears.
 */
#pragma once
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Interfaces/IState.h"
#include "game/Ads/RewardedVideoButtonView.h"

// The in-game bar: level caption, restart, menu and hints buttons, the hint count and the
// add-hint sign shown when no hint is left.
class GameProcessView : public engine::Behaviour, public Framework::Interfaces::IState {
  public:
    engine::Ref<engine::Button> restartBtn;
    engine::Ref<engine::Button> menuBtn;
    engine::Ref<engine::Button> hintsBtn;
    engine::Ref<engine::SceneObject> addHintBtn;
    engine::Ref<engine::Text> levelTextField;
    engine::Ref<RewardedVideoButtonView> hintRewardedBtnPressed;
    engine::Ref<engine::Text> hintsTextField;
    engine::Signal<> restartBtnClicked;
    engine::Signal<> menuBtnClicked;
    engine::Signal<> hintsBtnClicked;

    GameProcessView() {
        // Each signal starts with a listener that does nothing, so it has one before the owner
        // connects.
        restartBtnClicked.Connect([] {});
        menuBtnClicked.Connect([] {});
        hintsBtnClicked.Connect([] {});
    }

    static void Fields(engine::FieldList& f) {
        f.Add("restartBtn", &GameProcessView::restartBtn);
        f.Add("menuBtn", &GameProcessView::menuBtn);
        f.Add("hintsBtn", &GameProcessView::hintsBtn);
        f.Add("addHintBtn", &GameProcessView::addHintBtn);
        f.Add("levelTextField", &GameProcessView::levelTextField);
        f.Add("hintRewardedBtnPressed", &GameProcessView::hintRewardedBtnPressed);
        f.Add("hintsTextField", &GameProcessView::hintsTextField);
    }

    void Load() override { gameObject().SetActive(true); }
    void Unload() override { gameObject().SetActive(false); }
    void ActiveAddHintBtn() {
        // Independent of the count's text: an owner whose hints run out has to set the text and
        // call this as well.
        if (addHintBtn) addHintBtn->SetActive(true);
    }
    void DeactiveAddHintBtn() {
        if (addHintBtn) addHintBtn->SetActive(false);
    }
    void SetHintsTextField(const std::string& _text) {
        if (hintsTextField) hintsTextField->text = _text;
    }
    void SetLevelTextFieldText(const std::string& _text) {
        // Only the number comes from the caller; the word around it is looked up as a translatable
        // pattern, so "12" reads "LEVEL 12" in the pattern's own language.
        if (levelTextField) levelTextField->text = engine::TrFormat("LEVEL {0}", _text);
    }
    // Hands out the bare pointer without checking that the reference is set, so the caller has to;
    // the rewarded button's events are handled there, not in this view.
    RewardedVideoButtonView* GethintRewardedBtnView() const { return hintRewardedBtnPressed.get(); }

  protected:
    void Start() override {
        if (restartBtn) restartBtn->onClick.AddListener([this] { restartBtnClicked.Raise(); });
        if (hintsBtn) hintsBtn->onClick.AddListener([this] { hintsBtnClicked.Raise(); });
        if (menuBtn) menuBtn->onClick.AddListener([this] { menuBtnClicked.Raise(); });
    }
    void OnDestroy() override {
        if (restartBtn) restartBtn->onClick.RemoveAllListeners();
        if (hintsBtn) hintsBtn->onClick.RemoveAllListeners();
        if (menuBtn) menuBtn->onClick.RemoveAllListeners();
    }
};
