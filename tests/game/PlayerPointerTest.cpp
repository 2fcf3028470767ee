// A player's clicks on the real screens: what a player could not press is refused with the
// reason, and a button in a scroll view is dragged into sight first.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/Controllers/GameResultController.h"
#include "game/Models/LevelModel.h"
#include "game/PlayerPointer.h"
#include "tests/game/MainSceneFixture.h"

namespace {

struct PlayerPointerTest : MainSceneFixture {
    int frames = 0;
    PlayerPointer pointer{[this] {
        e.RunFrames(1);
        ++frames;
        return true;
    }};
    std::string Click(const std::string& name) {
        std::string why;
        return pointer.Click(name, why) ? std::string("pressed") : why;
    }
};

TEST_F(PlayerPointerTest, AClickAPlayerCouldNotMakeIsRefusedWithTheReason) {
    Start();
    ASSERT_TRUE(engine::UiScreen::IsShown("menu"));
    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        {"Nowhere", "no button named \"Nowhere\""},
        // The map is hidden under the menu: its buttons are there, but not active.
        {"LevelMap/Back", "button \"LevelMap/Back\" is not active (\"Canvas/LevelMap/Back\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frames = 0;
        EXPECT_EQ(Click(c.name), c.said);
        EXPECT_EQ(frames, PlayerPointer::kSettleFrames);  // given time to settle first
        EXPECT_TRUE(engine::UiScreen::IsShown("menu"));
    }
    // Over a lost level the popup's dim background takes the taps meant for the bar.
    ASSERT_EQ(Click("Play"), "pressed");
    ASSERT_EQ(Click("Level 1"), "pressed");
    root->Resolve<GameResultController>()->LevelLoose();
    e.RunFrames(30);
    ASSERT_EQ(engine::UiScreen::ShownList(), "level lose");
    const std::string said = Click("Menu");
    EXPECT_EQ(said.rfind("button \"Menu\" is covered at (", 0), 0u) << said;
    EXPECT_NE(said.find(" by \"Canvas/LosePopup/Dim\""), std::string::npos) << said;
    EXPECT_EQ(engine::UiScreen::ShownList(), "level lose");
}

TEST_F(PlayerPointerTest, AButtonOutOfSightInTheMapIsDraggedIntoViewAndPressed) {
    settings.store().SetInt("maxOpenedLevel", 40);
    settings.store().SetInt("currentLevel", 40);
    Start();
    ASSERT_EQ(Click("Play"), "pressed");
    ASSERT_TRUE(engine::UiScreen::IsShown("map"));
    e.RunFrames(5);  // the map scrolls to the highest opened level
    auto inView = [] {
        const engine::UiRect view =
            PlayerPointer::Named("LevelMap/Scroll").front()->GetComponent<engine::RectTransform>()->ScreenRect();
        const glm::vec2 c = PlayerPointer::Named("Level 1").front()->GetComponent<engine::RectTransform>()->ScreenRect().center();
        return c.y > view.min.y && c.y < view.max().y;
    };
    ASSERT_FALSE(inView()) << "level 1 is in sight already";
    EXPECT_EQ(Click("Level 1"), "pressed");
    EXPECT_TRUE(inView());
    EXPECT_EQ(engine::UiScreen::ShownList(), "level");
    EXPECT_EQ(root->Resolve<LevelModel>()->CurrentLevel(), 1);
}

}  // namespace
