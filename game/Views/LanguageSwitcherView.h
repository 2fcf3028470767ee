#pragma once
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The language button of the settings panel: each press steps to the next choice (the system's
// language, then each shipped language by its own name), stores it in the settings store and
// shows every text in it from the next frame on.
class LanguageSwitcherView : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> changeLanguageBtn;
    engine::Ref<engine::Text> valueText;  // the choice: "SYSTEM" or the language's own name

    static void Fields(engine::FieldList& f) {
        f.Add("changeLanguageBtn", &LanguageSwitcherView::changeLanguageBtn);
        f.Add("valueText", &LanguageSwitcherView::valueText);
    }

    // The choice after `setting` ("" is the system's language), wrapping round.
    static std::string Next(const std::string& setting);
    // What the button shows for a choice.
    static std::string Caption(const std::string& setting);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Show();
};
