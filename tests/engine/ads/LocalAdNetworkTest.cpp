/*
 * Drives a LocalAdNetwork through AdMediation calls and checks which events come back, when and in
 * what order. In the event tests, Network() installs a fresh provider, a Recorder turns the
 * signals into lines of text, and the test then advances engine time and compares those lines.
 * Events are delivered in a later frame, so a call needs at least one frame before its result can
 * be looked for. A rewarded video goes through load, the latency, show, the countdown and close.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdMediation.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

using engine::ads::AdError;
using engine::ads::AdInfo;
using engine::ads::AdMediation;
using engine::ads::AdReward;
using engine::ads::LocalAdNetwork;
using engine::ads::LocalNetworkSettings;
using ::testing::ElementsAre;

namespace {

// Notes every event of the mediation layer as "<event> <unit>" (with the network's draws where
// the event carries an ad).
struct Recorder {
    std::vector<std::string> events;
    // The callbacks capture this recorder's address, so it must stay where it was built for as
    // long as events can arrive. Connect it before the calls under test, since earlier events are
    // not replayed into it.
    explicit Recorder(AdMediation& m) {
        // Builds a handler for events that carry an ad. It keeps only the pointer to the event
        // word, which is fine for the string literals passed below.
        auto ad = [this](const char* what) {
            return [this, what](const std::string& u, const AdInfo& i) {
                // The revenue is printed with six decimals, so 0.01 reads "0.010000"; an ad with
                // an empty network name leaves just the event and the unit.
                events.push_back(std::string(what) + " " + u +
                                 (i.networkName.empty() ? "" : " " + i.networkName + " " + std::to_string(i.revenue)));
            };
        };
        m.OnSdkInitializedEvent.Connect([this](const auto& c) { events.push_back("initialized " + c.countryCode); });
        m.Rewarded.OnAdLoadedEvent.Connect(ad("loaded"));
        m.Rewarded.OnAdLoadFailedEvent.Connect([this](const std::string& u, const AdError&) { events.push_back("failed " + u); });
        m.Rewarded.OnAdDisplayedEvent.Connect(ad("displayed"));
        m.Rewarded.OnAdRevenuePaidEvent.Connect(ad("revenue"));
        m.Rewarded.OnAdHiddenEvent.Connect([this](const std::string& u, const AdInfo&) { events.push_back("hidden " + u); });
        m.Rewarded.OnAdDisplayFailedEvent.Connect(
            [this](const std::string& u, const AdError&, const AdInfo&) { events.push_back("display failed " + u); });
        m.Rewarded.OnAdReceivedRewardEvent.Connect(
            [this](const std::string& u, const AdReward&, const AdInfo&) { events.push_back("reward " + u); });
        m.Banner.OnAdLoadedEvent.Connect(ad("banner loaded"));
        m.Banner.OnAdRevenuePaidEvent.Connect(ad("banner revenue"));
        m.Rewarded.OnAdClickedEvent.Connect(ad("clicked"));
        m.Banner.OnAdClickedEvent.Connect(ad("banner clicked"));
        m.Banner.OnAdLoadFailedEvent.Connect(
            [this](const std::string& u, const AdError&) { events.push_back("banner failed " + u); });
    }
    // Matches at the start of a line only: "loaded" finds "loaded r ..." but not "banner loaded b
    // ...".
    bool Has(const std::string& prefix) const {
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

struct LocalAdNetworkTest : EngineTest {
    LocalAdNetworkTest() : EngineTest("") {}
    LocalAdNetwork& Network(LocalNetworkSettings s = Quick()) {
        auto n = std::make_unique<LocalAdNetwork>(AdMediation::Get(), E(), s);
        // The reference is taken before the move, because the pointer is empty afterwards. It
        // stays usable only until another provider replaces this one.
        LocalAdNetwork& ref = *n;
        AdMediation::Get().SetProvider(std::move(n));
        return ref;
    }
    // Short, predictable values: a fill rate of 1 keeps chance out of the loads, and with
    // autoClose at 0 a test closes the video itself.
    static LocalNetworkSettings Quick() {
        LocalNetworkSettings s;
        s.latency = 0.5;
        s.countdown = 2;
        s.autoClose = 0;
        s.fillRate = 1;
        return s;
    }
    // Runs in steps of 0.02 s, so the 0.5 s latency spans 25 steps. The waits in the tests stay at
    // least a few steps away from a limit.
    void Seconds(double s) { E().RunSeconds(s, 0.02); }
};

TEST_F(LocalAdNetworkTest, EventsArriveInTheFrameAfterTheCallAndLoadsAnswerAfterTheLatency) {
    LocalAdNetwork& net = Network();
    AdMediation& sdk = AdMediation::Get();
    Recorder rec(sdk);
    sdk.InitializeSdk();
    EXPECT_TRUE(rec.events.empty()) << "never inside the call";
    Frames(1);
    EXPECT_THAT(rec.events, ElementsAre("initialized US"));
    sdk.LoadRewardedAd("r");
    EXPECT_TRUE(net.IsLoading("r"));
    // 0.4 s is short of the 0.5 s latency; the further 0.2 s below brings the total to 0.6 s and
    // past it.
    Seconds(0.4);
    EXPECT_FALSE(rec.Has("loaded")) << "not before the latency";
    EXPECT_FALSE(sdk.IsRewardedAdReady("r"));
    Seconds(0.2);
    EXPECT_TRUE(rec.Has("loaded r Tumblestar House"));
    EXPECT_TRUE(sdk.IsRewardedAdReady("r"));
}

TEST_F(LocalAdNetworkTest, TheFailurePatternDecidesLoadsInTurn) {
    LocalNetworkSettings s = Quick();
    s.latency = 0;
    // One character per load, "x" failing and "o" filling. The fourth load starts the pattern over
    // and fails again.
    s.failurePattern = "xxo";
    Network(s);
    AdMediation& sdk = AdMediation::Get();
    Recorder rec(sdk);
    for (int i = 0; i < 4; ++i) {
        sdk.LoadRewardedAd("r");
        Frames(2);
        if (sdk.IsRewardedAdReady("r")) {
            // The filled video is shown and closed so that it is used up before the next load. The
            // key is released again so that a later press would count as a new one.
            sdk.ShowRewardedAd("r");
            Frames(1);
            engine::InputFeed::KeyDown("escape");
            Frames(1);
            engine::InputFeed::KeyUp("escape");
            Frames(1);
        }
    }
    std::vector<std::string> loads;
    // Keeps the first word of the load results, "failed r" becoming "failed". "display failed"
    // does not start with either word and stays out.
    for (const auto& e : rec.events)
        if (e.rfind("failed", 0) == 0 || e.rfind("loaded", 0) == 0) loads.push_back(e.substr(0, e.find(' ')));
    EXPECT_THAT(loads, ElementsAre("failed", "failed", "loaded", "failed"));
}

TEST_F(LocalAdNetworkTest, TheSameSeedServesTheSameAdsAndAnotherSeedOthers) {
    // Each run has its own engine with its own seed, so the draws start afresh. The returned
    // events are the whole history of twelve loads.
    auto run = [](std::uint64_t seed) {
        engine::Engine::Options o;
        o.seed = seed;
        engine::Engine e(o);
        LocalNetworkSettings s = Quick();
        s.latency = 0.1;
        // Half the loads fail, on average, and three names and a revenue range are drawn from, so
        // a different draw shows up in the recorded text.
        s.fillRate = 0.5;
        s.networks = {"A", "B", "C"};
        s.revenueMin = 0.001;
        s.revenueMax = 0.05;
        AdMediation::Get().SetProvider(std::make_unique<LocalAdNetwork>(AdMediation::Get(), e, s));
        AdMediation& sdk = AdMediation::Get();
        Recorder rec(sdk);
        for (int i = 0; i < 12; ++i) {
            sdk.LoadRewardedAd("r");
            e.RunSeconds(0.2, 0.02);
            if (sdk.IsRewardedAdReady("r")) {
                sdk.ShowRewardedAd("r");
                // 2.1 s outlasts the 2 s countdown, without which PressClose would have no effect.
                // The cast relies on the provider installed above.
                e.RunSeconds(2.1, 0.02);
                static_cast<LocalAdNetwork&>(sdk.provider()).PressClose();
                e.RunFrames(2);
            }
        }
        return rec.events;
    };
    const auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(LocalAdNetworkTest, TheVideoCanBeClosedOnlyAfterItsCountdownAndOnlyThenRewards) {
    LocalAdNetwork& net = Network();
    AdMediation& sdk = AdMediation::Get();
    Recorder rec(sdk);
    sdk.LoadRewardedAd("r");
    Seconds(0.6);
    sdk.ShowRewardedAd("r");
    Frames(1);
    ASSERT_TRUE(net.overlay());
    engine::SceneObject& overlay = *net.overlay();
    EXPECT_EQ(overlay.name(), "RewardedOverlay");
    engine::Button* close = overlay.FindChild("Close")->GetComponent<engine::Button>();
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->interactable);
    EXPECT_EQ(overlay.FindChild("Countdown")->GetComponent<engine::Text>()->text, "Reward in 2");
    EXPECT_FALSE(sdk.IsRewardedAdReady("r")) << "the video on screen is used up";
    // A click on the creative is reported as "clicked r" and leaves the video open.
    EXPECT_TRUE(overlay.FindChild("Creative")->GetComponent<engine::Button>()->Click());
    // Both ways to close, the button and the network's own call, are tried while the countdown
    // still runs; neither may end the video.
    close->Click();
    net.PressClose();
    Frames(1);
    EXPECT_TRUE(net.showing()) << "the close button is not live during the countdown";
    Seconds(2.0);
    EXPECT_TRUE(close->interactable);
    EXPECT_FALSE(rec.Has("reward")) << "granted when the video is closed";
    EXPECT_TRUE(close->Click());
    Frames(1);
    EXPECT_FALSE(net.showing());
    // The reward must come before the hidden event, so a listener that acts on hiding already
    // knows whether the player earned it.
    std::vector<std::string> tail(rec.events.end() - 2, rec.events.end());
    EXPECT_THAT(tail, ElementsAre("reward r", "hidden r"));
    EXPECT_TRUE(rec.Has("displayed r"));
    EXPECT_TRUE(rec.Has("revenue r"));
    EXPECT_TRUE(rec.Has("clicked r"));
}

TEST_F(LocalAdNetworkTest, TheBackKeyBeforeTheCountdownClosesWithoutAReward) {
    LocalAdNetwork& net = Network();
    AdMediation& sdk = AdMediation::Get();
    Recorder rec(sdk);
    sdk.LoadRewardedAd("r");
    Seconds(0.6);
    sdk.ShowRewardedAd("r");
    // Halfway through the 2 s countdown. Unlike the close button, the back key works here, at the
    // cost of the reward.
    Seconds(1.0);
    engine::InputFeed::KeyDown("escape");
    Frames(2);
    EXPECT_FALSE(net.showing());
    EXPECT_TRUE(rec.Has("hidden r"));
    EXPECT_FALSE(rec.Has("reward"));
}

TEST_F(LocalAdNetworkTest, HeadlessTheVideoRunsByTimeAndClosesItselfAfterTheCountdown) {
    LocalNetworkSettings s = Quick();
    // The video closes after countdown plus autoClose, 2 + 1 = 3 s: still showing at 2.9 s, gone
    // at 3.1 s, and rewarded because the countdown had finished.
    s.autoClose = 1;
    LocalAdNetwork& net = Network(s);
    AdMediation& sdk = AdMediation::Get();
    Recorder rec(sdk);
    sdk.LoadRewardedAd("r");
    Seconds(0.6);
    sdk.ShowRewardedAd("r");
    Seconds(2.9);
    EXPECT_TRUE(net.showing());
    Seconds(0.2);
    EXPECT_FALSE(net.showing());
    EXPECT_TRUE(rec.Has("reward r"));
}

TEST_F(LocalAdNetworkTest, ShowingWithoutAReadyVideoFailsToDisplay) {
    Network();
    AdMediation& sdk = AdMediation::Get();
    Recorder rec(sdk);
    // Nothing was loaded, so the one event expected is the display failure, a frame later.
    sdk.ShowRewardedAd("r");
    Frames(1);
    EXPECT_THAT(rec.events, ElementsAre("display failed r"));
}

TEST_F(LocalAdNetworkTest, TheBannerIsAStripAtTheBottomThatReloadsOnItsInterval) {
    LocalNetworkSettings s = Quick();
    s.bannerRefresh = 3;
    LocalAdNetwork& net = Network(s);
    AdMediation& sdk = AdMediation::Get();
    Recorder rec(sdk);
    sdk.CreateBanner("b", engine::ads::BannerPosition::BottomCenter);
    Seconds(0.6);
    ASSERT_TRUE(rec.Has("banner loaded b"));
    EXPECT_FALSE(net.bannerStrip()) << "shown only when asked";
    sdk.ShowBanner("b");
    ASSERT_TRUE(net.bannerStrip());
    engine::SceneObject* strip = net.bannerStrip()->FindChild("Strip");
    ASSERT_TRUE(strip);
    auto* rt = strip->GetComponent<engine::RectTransform>();
    // Anchors from (0, 0) to (1, 0) stretch the strip over the full width along the bottom edge.
    EXPECT_EQ(rt->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 0));
    EXPECT_FALSE(strip->FindChild("Title")->GetComponent<engine::Text>()->text.empty());
    EXPECT_TRUE(strip->FindChild("Icon")->GetComponent<engine::Image>()->sprite);
    // About 4.2 s have passed since the banner was created: room for the first load and one
    // refresh, while a third load would need two intervals of 3 s.
    Seconds(3.6);
    int loads = 0;
    for (const auto& e : rec.events) loads += e.rfind("banner loaded", 0) == 0;
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(rec.Has("banner revenue b"));
    EXPECT_TRUE(strip->GetComponent<engine::Button>()->Click());
    Frames(1);
    EXPECT_TRUE(rec.Has("banner clicked b"));
}

TEST_F(LocalAdNetworkTest, TheMediationDebuggerListsItsStateInTheLog) {
    Network();
    AdMediation& sdk = AdMediation::Get();
    sdk.InitializeSdk();
    sdk.LoadRewardedAd("r");
    // One frame is enough for the initialization to arrive but not for the 0.5 s latency, so the
    // unit is still listed as loading.
    Frames(1);
    sdk.ShowMediationDebugger();
    EXPECT_TRUE(engine::Log::Contains("mediation debugger: local ad network, initialized, country US"));
    EXPECT_TRUE(engine::Log::Contains("fill rate 1, latency 0.5 s, countdown 2 s"));
    EXPECT_TRUE(engine::Log::Contains("rewarded unit \"r\": loading"));
}

TEST_F(LocalAdNetworkTest, ABadInventoryNamesItsFileAndTheReason) {
    LocalNetworkSettings s = Quick();
    s.inventory = "Ads/NoSuchInventory";
    try {
        // Built directly instead of through Network(), since the constructor itself must throw.
        // The message names the file with ".json" added to the setting.
        LocalAdNetwork net(AdMediation::Get(), E(), s);
        FAIL() << "no error";
    } catch (const engine::ContentError& e) { EXPECT_THAT(e.what(), ::testing::HasSubstr("Ads/NoSuchInventory.json")); }
}

}  // namespace
