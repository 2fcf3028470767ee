// Every screen in every shipped language on a 720 x 1280 phone: no label's text runs out of its box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <cstdint>

#include "engine/core/Translation.h"
#include "engine/di/CommandDispatcher.h"
#include "engine/services/SettingsStore.h"
#include "game/Level/LevelSession.h"
#include "game/Commands/LoadLevelCommand.h"
#include "tests/window/WindowFixture.h"
#include "tests/support/ShippedLevels.h"

namespace {

using ::testing::IsEmpty;

struct LanguageLayout : WindowFixture, ::testing::WithParamInterface<const char*> {
    LanguageLayout() {
        window.reset();
        engine::sdl::FrontendOptions o;
        o.dataDir = settings.folder();
        o.vsync = false;
        o.msaa = 0;
        o.width = 720;
        o.height = 1280;
        window = std::make_unique<engine::sdl::Frontend>(e, o);
        window->KeepFrames(true);
    }
    ~LanguageLayout() override { engine::Language::Use("en"); }

    void ExpectAllFit(const std::string& screen) {
        Frames(2);
        EXPECT_THAT(window->labelOverflows(), IsEmpty()) << GetParam() << ", " << screen;
        Keep(std::string("language-") + GetParam() + "-" + screen);
    }
    // A result as the level session raises it, and the popup's time to come in.
    void Result(bool win) {
        auto* session = Resolve<LevelSession>();
        if (win)
            session->Win();
        else
            session->Lose();
        Frames(40);
    }
};

TEST_P(LanguageLayout, EveryLabelFitsItsBox) {
    // The language as the player chose it in the settings panel (the button shows its name).
    engine::SettingsStore::Current().SetString(engine::Language::kSettingKey, GetParam());
    engine::Language::Use(GetParam());
    StartMain();
    Click("Settings");
    Frames(40);  // the panel slides in
    ExpectAllFit("menu");
    Click("Play");
    ExpectAllFit("map");
    Click("Level 1");
    ExpectAllFit("level");
    Result(true);
    ExpectAllFit("win");
    Click("Next");
    Result(false);
    ExpectAllFit("lose");
    // Past the last level: the ending.
    Resolve<engine::di::CommandDispatcher>()->Dispatch<LoadLevelCommand>({std::any(std::int32_t{ShippedLevels() + 1})});
    Frames(5);
    ASSERT_TRUE(engine::UiScreen::IsShown("ending")) << engine::UiScreen::ShownList();
    ExpectAllFit("ending");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageLayout, ::testing::Values("en", "de", "es", "fr", "pt_BR", "ru"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
