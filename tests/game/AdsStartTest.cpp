/*
 * Checks what starting the main scene does with the ad settings: the controller takes over its
 * units and key, starts the SDK and begins loading. Each test changes `s`, configures the
 * mediation and only then calls Start, because the controller acts on the settings during that
 * call.
 */
#include <gmock/gmock.h>

#include "engine/ads/AdMediation.h"
#include "engine/ads/LocalAdNetwork.h"
#include "game/Ads/AdsController.h"
#include "tests/game/MainSceneFixture.h"

using engine::Log;
using engine::ads::AdMediation;
using engine::ads::LocalAdNetwork;

namespace {

struct AdsStartTest : MainSceneFixture {
    engine::ads::AdsSettings s;
    AdsStartTest() {
        s.local.latency = 0.5;
        s.local.fillRate = 1;
    }
    LocalAdNetwork& Net() { return static_cast<LocalAdNetwork&>(AdMediation::Get().provider()); }
};

TEST_F(AdsStartTest, TheControllerStartsTheSdkOnceAndKeepsABannerAtTheBottomAndAVideoLoaded) {
    s.bannerUnit = "banner-x";
    // Both entries are the same, so the drawn unit is known whichever one is picked.
    s.rewardedUnits = {"video-x", "video-x"};
    s.sdkKey = "sdk-key-x";
    AdMediation::Get().Configure(s);
    Start();
    ASSERT_TRUE(AdsController::Instance);
    AdsController& ads = *AdsController::Instance;
    EXPECT_EQ(ads.AdSdkKey, "sdk-key-x");
    EXPECT_EQ(ads.BannerAdUnitId, "banner-x");
    EXPECT_EQ(ads.rewardAdUnitId(), "video-x");
    EXPECT_EQ(Log::Count("Ad SDK initialized"), 1);
    // A routine event: told at info, never as an error.
    EXPECT_TRUE(Log::Contains("Ad SDK initialized", engine::LogLevel::Info));
    EXPECT_FALSE(Log::Contains("Ad SDK initialized", engine::LogLevel::Warning));
    EXPECT_FALSE(Log::Contains("mediation debugger")) << "only when asked for";
    // No time has been run yet, so the load with its half second of latency must still be under
    // way.
    EXPECT_TRUE(Net().IsLoading("video-x"));
    e.RunSeconds(0.6);
    EXPECT_TRUE(ads.IsRewardedReady());
    ASSERT_TRUE(Net().bannerStrip()) << "shown as soon as it loaded";
    // The controller's object outlives scene changes.
    EXPECT_EQ(ads.gameObject().scene(), &e.persistentScene());
}

TEST_F(AdsStartTest, TheDebugSwitchListsTheMediationDebuggerAfterTheStart) {
    // The other test leaves this off and expects no such line.
    s.debug = true;
    AdMediation::Get().Configure(s);
    Start();
    EXPECT_TRUE(Log::Contains("mediation debugger: local ad network, initialized, country US"));
}

}  // namespace
