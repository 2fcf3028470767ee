/*
 * Runs the main scene with its ad controller on a simulated ad network and gives the ad tests
 * their shared helpers. A test edits the settings `s` first; StartAds then hands them to the
 * mediation and starts the scene. Seconds moves engine time by a set amount, while FramesUntil
 * also lets real time pass for work on other threads. A revenue report can be brought about by a
 * whole video through WatchVideo, or by RaiseRevenue alone with chosen values.
 */
#pragma once
#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdMediation.h"
#include "engine/ads/DeviceIdentity.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Time.h"
#include "engine/http/HttpClient.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/FindObjects.h"
#include "game/Ads/AdNotice.h"
#include "game/Ads/AdPlacementEnum.h"
#include "engine/di/CommandDispatcher.h"
#include "game/Ads/AdsController.h"
#include "game/Ads/RevenueOutbox.h"
#include "game/Commands/LoadLevelCommand.h"
#include "game/Ads/RewardedVideoButtonController.h"
#include "game/Ads/RewardedVideoButtonView.h"
#include "game/Models/LevelModel.h"
#include "tests/game/MainSceneFixture.h"
#include "engine/platform/JavaBridge.h"
#include "tests/support/FakeAndroidRuntime.h"
#include "tests/support/LoopbackServer.h"

namespace adstest {

using engine::Log;
using engine::ads::AdInfo;
using engine::ads::AdMediation;
using engine::ads::DeviceIdentity;
using engine::ads::LocalAdNetwork;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// The main scene with the ad controller over the local ad network, quick by default.
struct AdsTest : MainSceneFixture {
    engine::ads::AdsSettings s;
    AdsTest() {
        // Loads are answered after half a second, so tests run 0.6 seconds before they expect a
        // video.
        s.local.latency = 0.5;
        s.local.countdown = 1;
        s.local.autoClose = 0;
        s.local.fillRate = 1;
        s.local.bannerRefresh = 30;
    }
    AdsController& StartAds() {
        // Configuring comes before the start, because the controller reads its units and keys as
        // the scene starts.
        AdMediation::Get().Configure(s);
        Start();
        EXPECT_TRUE(AdsController::Instance);
        return *AdsController::Instance;
    }
    // Starts a level as the level map does, with the in-game bar.
    void PlayLevel(int n) {
        root->Resolve<engine::di::CommandDispatcher>()->Dispatch<LoadLevelCommand>(std::int32_t{n});
        e.RunFrames(1);
    }
    // The cast is unchecked: it holds only while the mediation's provider is the local network.
    LocalAdNetwork& Net() { return static_cast<LocalAdNetwork&>(AdMediation::Get().provider()); }
    void Seconds(double t, double dt = 1.0 / 60.0) { e.RunSeconds(t, dt); }
    // Frames with real time between them, until `done` or the limit: the loopback server runs on
    // real time.
    template <class F>
    bool FramesUntil(F done, std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is asked before the first frame, so one that already holds costs no frame
        // and no wait.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            e.RunFrames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Shows the ready video and closes it once its countdown ran out.
    void WatchVideo(AdsController& ads, std::function<void()> reward = {}) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(ads.IsRewardedReady());
        ads.ShowRewardedAd(reward ? reward : [] {});
        // The extra tenth lets the countdown end before the close, so the reward counts as earned.
        Seconds(s.local.countdown + 0.1);
        Net().PressClose();
        e.RunFrames(1);
    }
    static std::string Query(const std::string& target, const std::string& key) {
        const std::string k = key + "=";
        auto at = target.find("?" + k);
        if (at == std::string::npos) at = target.find("&" + k);
        if (at == std::string::npos) return "<none>";
        at += k.size() + 1;
        return target.substr(at, target.find('&', at) - at);
    }
    // Raises the paid event without showing a video. The controller must be running, since its
    // unit is read here.
    void RaiseRevenue(const std::string& network, double revenue, const std::string& precision = "exact") {
        AdInfo info;
        info.adUnitIdentifier = AdsController::Instance->rewardAdUnitId();
        info.networkName = network;
        info.revenue = revenue;
        info.revenuePrecision = precision;
        AdMediation::Get().Rewarded.OnAdRevenuePaidEvent.Raise(info.adUnitIdentifier, info);
    }
    int Warnings(const std::string& text) {
        int n = 0;
        for (const auto& l : Log::Captured()) n += l.level == engine::LogLevel::Warning && l.text.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace adstest
