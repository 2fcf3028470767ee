/*
 * Turns the panel's three buttons into signals and gives its owner access to the typed level and
 * the message line. The signals carry no data: on selectedLevelClicked the listener fetches the
 * text with GetLevelInputFieldText, does the jump and reports a failure through SetMessage. Load
 * and Unload only switch the object on and off, so neither clears the message or the typed text.
 */
#pragma once
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/Interfaces/IState.h"

// The developer's level jump: previous, typed and next level. A click raises its signal;
// `messageText` tells what a jump could not do.
class LevelCheatPanelView : public engine::Behaviour, public Framework::Interfaces::IState {
  public:
    engine::Ref<engine::Button> loadPrevLevelBtn;
    engine::Ref<engine::Button> loadSelectedLevelBtn;
    engine::Ref<engine::Button> loadNextLevelBtn;
    engine::Ref<engine::InputField> levelInputField;
    engine::Ref<engine::Text> messageText;
    // Shows what is typed into the field.
    engine::Ref<engine::Text> levelInputText;
    engine::Signal<> prevLevelClicked;
    engine::Signal<> selectedLevelClicked;
    engine::Signal<> nextLevelClicked;

    static void Fields(engine::FieldList& f) {
        f.Add("loadPrevLevelBtn", &LevelCheatPanelView::loadPrevLevelBtn);
        f.Add("loadSelectedLevelBtn", &LevelCheatPanelView::loadSelectedLevelBtn);
        f.Add("loadNextLevelBtn", &LevelCheatPanelView::loadNextLevelBtn);
        f.Add("levelInputField", &LevelCheatPanelView::levelInputField);
        f.Add("messageText", &LevelCheatPanelView::messageText);
        f.Add("levelInputText", &LevelCheatPanelView::levelInputText);
    }

    // The text comes back exactly as typed, with no check that it is a number, so the caller must
    // parse it and cope with an empty string, which is also the answer when no field is set.
    std::string GetLevelInputFieldText() const { return levelInputField ? levelInputField->text() : std::string(); }
    void SetMessage(const std::string& text) {
        // Replaces the earlier message; passing an empty text clears the line, which nothing in
        // this class does by itself.
        if (messageText) messageText->text = text;
    }
    void Load() override { gameObject().SetActive(true); }
    void Unload() override { gameObject().SetActive(false); }

  protected:
    void Start() override {
        if (loadPrevLevelBtn) loadPrevLevelBtn->onClick.AddListener([this] { prevLevelClicked.Raise(); });
        if (loadSelectedLevelBtn) loadSelectedLevelBtn->onClick.AddListener([this] { selectedLevelClicked.Raise(); });
        if (loadNextLevelBtn) loadNextLevelBtn->onClick.AddListener([this] { nextLevelClicked.Raise(); });
        if (levelInputField)
            levelInputField->onValueChanged.Connect([this](const std::string& t) {
                // Copies the field's whole new value on each change, so the label is replaced and
                // not appended to.
                if (levelInputText) levelInputText->text = t;
            });
    }
    void OnDestroy() override {
        if (loadPrevLevelBtn) loadPrevLevelBtn->onClick.RemoveAllListeners();
        if (loadSelectedLevelBtn) loadSelectedLevelBtn->onClick.RemoveAllListeners();
        if (loadNextLevelBtn) loadNextLevelBtn->onClick.RemoveAllListeners();
    }
};
