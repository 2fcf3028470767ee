// Adverts as a player meets them: loading and retrying, the units, the skip and rewarded buttons.
#include "tests/game/AdsFixture.h"

using namespace adstest;

namespace {

// Each x in the pattern is a failed load and each o a filled one. Seven failures give waits of 2,
// 4, 8, 16, 32, 64 and 64 seconds, 190 in all, so the first success falls within the 200 seconds
// run below.
TEST_F(AdsTest, FailedLoadsBackOffUpToAMinuteAndASuccessStartsAgainAtTwoSeconds) {
    // With no latency, the gap between two answers is the wait alone.
    s.local.latency = 0;
    s.local.failurePattern = "xxxxxxxoxo";
    std::vector<std::pair<std::string, double>> answers;
    auto& r = AdMediation::Get().Rewarded;
    r.OnAdLoadFailedEvent.Connect([&](const std::string&, const auto&) { answers.push_back({"x", engine::Time::time()}); });
    r.OnAdLoadedEvent.Connect([&](const std::string&, const auto&) { answers.push_back({"o", engine::Time::time()}); });
    AdsController& ads = StartAds();
    // Steps of a tenth keep the long run cheap, and the tolerance of 0.15 allows for one such
    // step.
    Seconds(200, 0.1);
    ASSERT_EQ(answers.size(), 8u);
    EXPECT_EQ(ads.retries(), 0);
    std::vector<double> waits;
    for (size_t i = 1; i < answers.size(); ++i) waits.push_back(answers[i].second - answers[i - 1].second);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(waits[i], expected[i], 0.15) << i;
    EXPECT_EQ(answers.back().first, "o");
    // A success, a closed video, a failure: the wait is two seconds again.
    WatchVideo(ads);
    // Closing the video starts a load that takes the pattern's ninth character, an x. The tenth,
    // an o, follows two seconds later, well within these five.
    Seconds(5, 0.1);
    ASSERT_EQ(answers.size(), 10u);
    EXPECT_EQ(answers[8].first, "x");
    EXPECT_EQ(answers[9].first, "o");
    EXPECT_NEAR(answers[9].second - answers[8].second, 2, 0.15);
}

// The load begins within the hidden event itself, not in a later frame. It still takes half a
// second, so no video is ready right after the close.
TEST_F(AdsTest, AClosedVideoStartsLoadingTheNextAtOnce) {
    AdsController& ads = StartAds();
    Seconds(0.6);
    bool loadingWhenHidden = false;
    AdMediation::Get().Rewarded.OnAdHiddenEvent.Connect([&](const std::string&, const AdInfo&) {
        // Subscribed after the controller: its handler has run.
        loadingWhenHidden = Net().IsLoading(ads.rewardAdUnitId());
    });
    WatchVideo(ads);
    EXPECT_TRUE(loadingWhenHidden);
    EXPECT_FALSE(ads.IsRewardedReady());
    Seconds(0.6);
    EXPECT_TRUE(ads.IsRewardedReady());
}

TEST_F(AdsTest, OneOfTheTwoRewardedUnitsServesTheWholeRun) {
    // Half of the loads fail, so the unit is checked on retries as well as on successes.
    s.local.fillRate = 0.5;
    std::vector<std::string> units;
    auto& r = AdMediation::Get().Rewarded;
    r.OnAdLoadFailedEvent.Connect([&](const std::string& u, const auto&) { units.push_back(u); });
    r.OnAdLoadedEvent.Connect([&](const std::string& u, const auto&) { units.push_back(u); });
    r.OnAdHiddenEvent.Connect([&](const std::string& u, const auto&) { units.push_back(u); });
    AdsController& ads = StartAds();
    for (int i = 0; i < 6; ++i) {
        Seconds(10, 0.1);
        // After a failed load there may be no video ready, and WatchVideo would fail without one.
        if (ads.IsRewardedReady()) WatchVideo(ads);
    }
    // Guards the loop below, which would pass over an empty list.
    ASSERT_GE(units.size(), 6u);
    for (const auto& u : units) EXPECT_EQ(u, ads.rewardAdUnitId());
    EXPECT_THAT(s.rewardedUnits, ::testing::Contains(ads.rewardAdUnitId()));
}

// Every seed gets an engine of its own, since the unit is drawn once per run. The seeds are fixed,
// so the outcome does not vary: among these eight, both units must turn up.
TEST_F(AdsTest, TheRewardedUnitIsDrawnFromTheRunsSeed) {
    std::set<std::string> chosen;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Engine run(engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR, .seed = seed});
        AdMediation::Get().Configure(s);
        engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        chosen.insert(AdsController::Instance->rewardAdUnitId());
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"house-rewarded-a", "house-rewarded-b"}));
}

TEST_F(AdsTest, TheSkipButtonShowsOnceAVideoIsReadyAndStartsTheNextLevelOnlyAfterTheReward) {
    // Stored before the start, so that the level model begins at 7.
    settings.store().SetInt("currentLevel", 7);
    s.local.latency = 2;
    s.local.countdown = 3;
    StartAds();
    engine::SceneObject* levels = engine::SceneObject::Find("[LEVELS]");
    ASSERT_TRUE(levels);
    LevelModel& model = *root->Resolve<LevelModel>();
    // The skip button belongs to the in-game bar: level 7 is being played.
    PlayLevel(7);
    EXPECT_FALSE(engine::SceneObject::Find("Skip")) << "hidden while no video is ready";
    Seconds(2.1);
    ASSERT_TRUE(engine::SceneObject::Find("Skip"));
    ASSERT_TRUE(engine::EventSystem::current().ClickButton("Skip"));
    e.RunFrames(1);
    ASSERT_TRUE(Net().showing());
    Seconds(2.5);
    EXPECT_EQ(model.CurrentLevel(), 7);
    ASSERT_EQ(levels->childCount(), 1);
    EXPECT_EQ(levels->child(0).name(), "Level7");
    Seconds(0.6);
    EXPECT_EQ(model.CurrentLevel(), 7) << "the reward comes when the video is closed";
    Net().PressClose();
    e.RunFrames(2);
    EXPECT_EQ(model.CurrentLevel(), 8);
    EXPECT_EQ(settings.store().GetInt("currentLevel"), 8);
    ASSERT_EQ(levels->childCount(), 1);
    EXPECT_EQ(levels->child(0).name(), "Level8");
}

TEST_F(AdsTest, ClosingTheSkipVideoBeforeItsRewardSkipsNothing) {
    settings.store().SetInt("currentLevel", 7);
    StartAds();
    PlayLevel(7);
    Seconds(0.6);
    ASSERT_TRUE(engine::EventSystem::current().ClickButton("Skip"));
    e.RunFrames(1);
    ASSERT_TRUE(Net().showing());
    // One frame into a countdown of one second, escape closes the video with no reward earned.
    engine::InputFeed::KeyDown("escape");
    e.RunFrames(2);
    engine::InputFeed::KeyUp("escape");
    EXPECT_FALSE(Net().showing());
    // Longer than the load's half second, so the next video is ready for the last check.
    Seconds(1);
    EXPECT_EQ(root->Resolve<LevelModel>()->CurrentLevel(), 7);
    ASSERT_EQ(engine::SceneObject::Find("[LEVELS]")->childCount(), 1);
    EXPECT_EQ(engine::SceneObject::Find("[LEVELS]")->child(0).name(), "Level7");
    EXPECT_TRUE(engine::SceneObject::Find("Skip")) << "the next video is loaded and offered again";
}

TEST_F(AdsTest, TheRewardedVideoButtonFollowsWhetherAVideoIsReadyAndTellsHowTheVideoWent) {
    s.local.latency = 1;
    StartAds();
    auto* a = root->Resolve<RewardedVideoButtonController>();
    auto* b = root->Resolve<RewardedVideoButtonController>();
    EXPECT_NE(a, b) << "every receiver has its own";
    engine::SceneObject& o = engine::SceneObject::Create("Reward");
    // The object stays inactive until the view has its button, so the view never becomes active
    // without one.
    o.SetActive(false);
    engine::Button& button = o.AddComponent<engine::Button>();
    auto& view = o.AddComponent<RewardedVideoButtonView>();
    view.rewardVideoBtn = &button;
    o.SetActive(true);
    e.RunFrames(1);
    a->Load(&view);
    EXPECT_FALSE(view.available()) << "no video is ready";
    EXPECT_TRUE(button.interactable) << "a press is taken, to say that there is no video";
    // With no video ready, the press ends at once as a failure and never counts as started.
    button.Click();
    EXPECT_TRUE(a->OnRewardedVideoFinishedFailled);
    EXPECT_FALSE(a->OnRewardedVideoFinishedStarted);
    // The result flags last until the late tick clears them, so a receiver has to read them before
    // it. Without this call the failure would still be set when the next video is checked.
    a->TickLate();
    Seconds(1.1);
    EXPECT_TRUE(view.available()) << "a video loaded while the level is played is offered at once";
    button.Click();
    EXPECT_TRUE(view.rewardVideoBtnClicked);
    EXPECT_TRUE(a->OnRewardedVideoFinishedStarted);
    EXPECT_FALSE(view.available()) << "the video on screen is not offered again";
    // Just past the countdown of one second, so this close earns the reward.
    Seconds(1.1);
    Net().PressClose();
    e.RunFrames(1);
    EXPECT_TRUE(a->OnRewardedVideoFinishedSucces);
    EXPECT_FALSE(a->OnRewardedVideoFinishedFailled);
    EXPECT_FALSE(view.available()) << "the next one is loading";
    a->TickLate();
    EXPECT_FALSE(a->OnRewardedVideoFinishedSucces);
    EXPECT_FALSE(view.rewardVideoBtnClicked);
    // Closed before its reward: Failled.
    Seconds(1.1);
    EXPECT_TRUE(view.available());
    button.Click();
    e.RunFrames(1);
    engine::InputFeed::KeyDown("escape");
    e.RunFrames(2);
    engine::InputFeed::KeyUp("escape");
    EXPECT_TRUE(a->OnRewardedVideoFinishedFailled);
    EXPECT_FALSE(a->OnRewardedVideoFinishedSucces);
    // Unloading clears a result that no late tick has cleared yet.
    a->Unload();
    EXPECT_FALSE(a->OnRewardedVideoFinishedFailled);
}

// The in-game bar as a player meets it: a video watched for hints, then a next load that fails.
TEST_F(AdsTest, RewardSkipAndTheAddHintBadgeFollowAvailabilityAndSayWhenNoVideoIsThere) {
    s.local.latency = 2;
    // The first load is filled and the second fails, which gives one video to watch and then none.
    s.local.failurePattern = "ox";
    // With no hints left, the bar shows the add-hint badge that is pressed below.
    settings.store().SetInt("currentHints", 0);
    StartAds();
    PlayLevel(3);
    auto* reward = engine::SceneObject::Find("Reward")->GetComponent<RewardedVideoButtonView>();
    // Guards against a missing view, so that the ASSERT below reports it.
    AdNotice* notice = reward ? reward->notice.get() : nullptr;
    ASSERT_TRUE(reward && notice);
    auto& events = engine::EventSystem::current();
    EXPECT_FALSE(reward->available());
    EXPECT_FALSE(engine::SceneObject::Find("Skip"));
    // Nothing ready: the add-hint badge (no hints are left) and Reward say so, briefly.
    ASSERT_TRUE(engine::SceneObject::Find("AddHint"));
    EXPECT_TRUE(events.ClickButton("AddHint"));
    EXPECT_TRUE(notice->shown());
    EXPECT_EQ(notice->label->text, "No video right now");
    EXPECT_FALSE(Net().showing());
    // Covers both the two seconds the load takes and the time the notice stays up.
    Seconds(2.5);
    EXPECT_FALSE(notice->shown()) << "it goes by itself";
    // The video that loaded after the level started is offered by all three.
    EXPECT_TRUE(reward->available());
    EXPECT_TRUE(engine::SceneObject::Find("Skip"));
    EXPECT_TRUE(events.ClickButton("AddHint"));
    e.RunFrames(1);
    ASSERT_TRUE(Net().showing());
    EXPECT_FALSE(engine::SceneObject::Find("Skip")) << "not while the video is on screen";
    Seconds(s.local.countdown + 0.1);
    Net().PressClose();
    e.RunFrames(3);
    EXPECT_EQ(settings.store().GetInt("currentHints"), 1) << "two for the video, one spent at once";
    // The next load fails: nothing is offered, and a press says so instead of doing nothing.
    Seconds(2.5);
    EXPECT_FALSE(reward->available());
    EXPECT_FALSE(engine::SceneObject::Find("Skip"));
    EXPECT_TRUE(events.ClickButton("Reward"));
    EXPECT_TRUE(notice->shown());
    EXPECT_FALSE(Net().showing());
}

// The name is matched exactly: capitals or a trailing space make it unknown.
TEST(AdPlacementEnum, KnowsTheRewardedVideoOnly) {
    AdPlacementEnum p;
    EXPECT_EQ(p.GetPlacment("rewarded_video"), "REWARDED VIDEO");
    for (const char* other : {"", "banner", "REWARDED_VIDEO", "rewarded_video "})
        EXPECT_EQ(p.GetPlacment(other), "unknown") << other;
}

}  // namespace
