#include <string>

#include <gtest/gtest.h>

#include "engine/core/Translation.h"
#include "engine/scene/FindObjects.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using engine::Language;

struct LanguageButton : MainSceneFixture {
    ~LanguageButton() override { Language::Use("en"); }
    std::string Shown() {
        for (auto* t : engine::FindObjectsOfType<engine::Text>())
            if (t->gameObject().name() == "Value" && t->gameObject().parent() && t->gameObject().parent()->name() == "Language")
                return t->text;
        return "(no language value label)";
    }
};

// Each press of the settings panel's language button steps to the next choice, stores it and
// switches the texts at once; after the last language it goes back to the system's choice.
TEST_F(LanguageButton, StepsThroughTheLanguagesStoresTheChoiceAndSwitchesTheTexts) {
    Start();
    auto& store = engine::SettingsStore::Current();
    EXPECT_EQ(Shown(), "SYSTEM");
    struct Step {
        const char* stored;
        const char* shown;
        const char* play;
    };
    const Step steps[] = {
        {"en", "English", "PLAY"},
        {"de", "Deutsch", "SPIELEN"},
        {"es", "Español", "JUGAR"},
        {"fr", "Français", "JOUER"},
        {"pt_BR", "Português (Brasil)", "JOGAR"},
        {"ru", "Русский", "ИГРАТЬ"},
        {"", "SYSTEM", "PLAY"},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(e.Module<engine::EventSystem>().ClickButton("Language"));
        e.RunFrames(1);
        EXPECT_EQ(store.GetString(Language::kSettingKey, "(none)"), s.stored);
        EXPECT_EQ(Shown(), s.shown);
        // The system's choice is English here unless this machine's locale says otherwise.
        if (*s.stored || Language::Choose("") == "en") { EXPECT_STREQ(engine::Tr("PLAY"), s.play) << s.stored; }
    }
}

}  // namespace
