// Star ratings: the rule, and a player's wins rated, kept at their best and shown on the win
// popup and the map.
#include <string>

#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "game/Hints/HintController.h"
#include "game/Models/StarsModel.h"
#include "game/Views/LevelMapItem.h"
#include "game/Views/LevelMapView.h"
#include "game/Views/StarRatingView.h"
#include "tests/game/ScreenWalk.h"

namespace {

TEST(StarRating, EachFlawOfAWinCostsAStarDownToOne) {
    const struct {
        int taps, par;
        bool hint;
        int stars;
    } cases[] = {
        {1, 1, false, 3}, {0, 1, false, 3},  // par or fewer (a level the ball wins by itself)
        {3, 3, false, 3}, {4, 3, false, 2},  // one tap over par
        {5, 3, false, 1}, {9, 3, false, 1},  // two or more over
        {3, 3, true, 2},  {1, 3, true, 2},   // a hint shown
        {4, 3, true, 1},  {7, 3, true, 1},   // a hint and a tap over
        {1, 0, false, 2}, {0, 0, false, 3},  // no hinted taps (a custom level without hints)
    };
    for (const auto& c : cases)
        EXPECT_EQ(StarsModel::Rate(c.taps, c.par, c.hint), c.stars)
            << c.taps << " taps, par " << c.par << (c.hint ? ", hint" : "");
}

struct StarRatingWalk : ScreenWalk {
    engine::RecordingHapticsBackend* haptics = nullptr;
    StarRatingWalk() { haptics = &engine::Haptics::Get().SetBackend(std::make_unique<engine::RecordingHapticsBackend>()); }
    StarsModel& Stars() { return *root->Resolve<StarsModel>(); }
    StarRatingView& Rating() { return *root->gameWinPopupView->rating; }
    void StartLevel(int n) {
        Click("Play");
        ASSERT_EQ(Screens(), "map");
        Click("Level " + std::to_string(n));
        ASSERT_EQ(Screens(), "level");
    }
    // The popup's stars fill in one by one once it has sprung in.
    void WatchStarsComeIn(int want) {
        EXPECT_EQ(Rating().earnedStars(), want);
        EXPECT_EQ(Rating().shownStars(), 0);
        const size_t before = haptics->entries.size();
        Seconds(2);
        EXPECT_EQ(Rating().shownStars(), want);
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* gold = (i == 0 ? Rating().star1 : i == 1 ? Rating().star2 : Rating().star3).get();
            EXPECT_EQ(gold->activeSelf(), i < want) << "star " << i + 1;
            if (i < want) {
                EXPECT_FLOAT_EQ(gold->transform().localScale().x, 1.0f);  // settled at its size
            }
        }
        EXPECT_EQ(haptics->entries.size() - before, static_cast<size_t>(want));  // one tap of the phone a star
    }
    LevelMapItem& Tile(int n) { return *root->levelMapView->levelMapItems[static_cast<size_t>(n - 1)]; }
};

TEST_F(StarRatingWalk, AWinAtParGetsThreeStarsAndTheBestIsKeptOnTheMap) {
    settings.store().SetInt("currentHints", 1);
    settings.store().SetInt("maxOpenedLevel", 2);
    Start();
    StartLevel(2);
    // A tap on a strong block changes nothing and costs nothing.
    engine::SceneObject* ramp = Level()->FindChild("Strong1");
    ASSERT_NE(ramp, nullptr);
    const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(ramp->transform().position());
    pointer.Press({at.x, at.y});
    Frames(2);
    EXPECT_EQ(Stars().Taps(), 0);
    WinLevel();
    EXPECT_EQ(Stars().Taps(), 1);
    EXPECT_EQ(Stars().LastRating().parTaps, 1);
    WatchStarsComeIn(3);
    EXPECT_EQ(TextOf("Canvas/WinPopup/Panel/Rating/RatingCaption"), "1 tap  \u00b7  par 1  \u00b7  perfect!");
    EXPECT_EQ(settings.store().GetInt(StarsModel::Key(2)), 3);
    EXPECT_FALSE(settings.store().HasKey(StarsModel::Key(1)));

    // Again with a hint: two stars on the popup, the stored best stays three.
    Click("Next");
    Click("Menu");
    StartLevel(2);
    Click("Hints");
    ASSERT_TRUE(root->Resolve<HintController>()->hintIsActive);
    WinLevel();
    WatchStarsComeIn(2);
    EXPECT_EQ(TextOf("Canvas/WinPopup/Panel/Rating/RatingCaption"), "1 tap  \u00b7  par 1  \u00b7  hint shown");
    EXPECT_EQ(settings.store().GetInt(StarsModel::Key(2)), 3);
    EXPECT_FALSE(Stars().LastRating().newBest);

    // The map: level 2's tile shows three gold stars beside its check; level 1 (won before
    // ratings were kept) has its check and no stars.
    Click("Next");
    Click("Menu");
    Click("Play");
    Frames(3);
    EXPECT_EQ(Tile(2).stars(), 3);
    EXPECT_TRUE(Tile(2).starRow->activeSelf());
    EXPECT_TRUE(Tile(2).star3->activeSelf());
    EXPECT_TRUE(Tile(2).levelCompletedIndi->activeSelf());
    EXPECT_EQ(Tile(1).stars(), 0);
    EXPECT_FALSE(Tile(1).starRow->activeSelf());
    EXPECT_TRUE(Tile(1).levelCompletedIndi->activeSelf());
}

TEST_F(StarRatingWalk, AStoredRatingThatDoesNotReadShowsNoneAndABetterWinReplacesIt) {
    settings.store().SetInt("maxOpenedLevel", 3);
    settings.store().SetInt(StarsModel::Key(1), 2);
    settings.store().SetInt(StarsModel::Key(2), 7);
    settings.store().SetString(StarsModel::Key(3), "three");
    Start();
    Click("Play");
    Frames(3);
    EXPECT_EQ(Tile(1).stars(), 2);
    EXPECT_TRUE(Tile(1).star2->activeSelf());
    EXPECT_FALSE(Tile(1).star3->activeSelf());
    EXPECT_EQ(Tile(2).stars(), 0);
    EXPECT_EQ(Tile(3).stars(), 0);
    Click("Level 1");
    WinLevel();
    EXPECT_TRUE(Stars().LastRating().newBest);
    EXPECT_EQ(settings.store().GetInt(StarsModel::Key(1)), 3);
    EXPECT_EQ(settings.store().GetInt(StarsModel::Key(2)), 7);  // left as stored until won again
}

}  // namespace
