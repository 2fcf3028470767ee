// Revenue reports as the real executable delivers them to a real endpoint on loopback: kept in
// the settings store until answered, delivered once across a quit, never sent by a replay.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/InputRecording.h"
#include "engine/services/SqliteSettingsStore.h"
#include "game/Ads/RevenueOutbox.h"
#include "tests/support/GameProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Level 1 from the menu, a moment for the video to load, Reward pressed: its impression is paid
// as it shows, and the game quits in the frame after.
constexpr const char* kRewardThenQuit =
    "click Play\nwait until screen map within 5\nclick Level 1\nwait until screen level within 5\nwait 1\nclick Reward\nquit\n";

class RevenueDelivery : public ::testing::Test {
  protected:
    // The configuration: the house ads quick and always filled, reports to `endpoint`.
    void Configure(const std::string& endpoint) {
        fs::create_directories(scratch / "config" / "tumblestar");
        std::ofstream(scratch / "config" / "tumblestar" / "config.toml")
            << "[ads]\nrevenue_url = \"" << endpoint
            << "\"\n[ads.local]\nfill_rate = 1.0\nlatency = 0.5\ncountdown = 1.0\nauto_close = 0.5\n";
    }
    GameRun Game(const std::string& args, const std::string& level = "warning") {
        // The default data folder is a scratch one too: a run that wrongly opened it shows there.
        return RunCaptured("XDG_CONFIG_HOME='" + (scratch / "config").string() + "' XDG_DATA_HOME='" +
                               (scratch / "xdg").string() + "' '" + TS_GAME_EXE + "' --log-level " + level + " " + args,
                           scratch);
    }
    GameRun Session(const std::string& script, const std::string& more = "", const std::string& level = "warning") {
        const fs::path file = scratch / "session.txt";
        std::ofstream(file) << script;
        return Game("--headless --data-dir '" + (scratch / "data").string() + "' --script '" + file.string() + "' " + more,
                    level);
    }
    size_t Kept() {
        engine::SqliteSettingsStore store(scratch / "data");
        return RevenueOutbox(store).Pending().size();
    }
    TempFolder folder{"ts-revenue"};
    fs::path scratch = folder.path();
};

TEST_F(RevenueDelivery, AVideoShownJustBeforeQuitIsReportedExactlyOnce) {
    LoopbackServer server;
    Configure(server.base());
    const GameRun r = Session(kRewardThenQuit);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The request under way at quit was given its moment: it arrived and was answered.
    EXPECT_EQ(server.count(), 1u);
    EXPECT_EQ(Kept(), 0u);
    // The next start has nothing left to send.
    ASSERT_EQ(Game("--headless --frames 30 --data-dir '" + (scratch / "data").string() + "'").exitCode, 0);
    EXPECT_EQ(server.count(), 1u);
}

TEST_F(RevenueDelivery, AReportTheEndpointDidNotTakeIsKeptAndSentAtTheNextStart) {
    {
        LoopbackServer gone;
        const std::string base = gone.base();
        gone.Stop();
        Configure(base);
        const GameRun r = Session(kRewardThenQuit);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_THAT(r.err, HasSubstr("revenue report to"));
    }
    EXPECT_EQ(Kept(), 1u);
    // The endpoint is back (at another address): the kept report goes there, once, and is removed.
    LoopbackServer server;
    Configure(server.base());
    const std::string data = "--headless --frames 30 --data-dir '" + (scratch / "data").string() + "'";
    ASSERT_EQ(Game(data).exitCode, 0);
    ASSERT_EQ(server.count(), 1u);
    EXPECT_THAT(server.seen()[0].target, HasSubstr("/rt-revenue-api/?bundle=org.tumblestar.game&revenue="));
    EXPECT_EQ(Kept(), 0u);
    ASSERT_EQ(Game(data).exitCode, 0);
    EXPECT_EQ(server.count(), 1u);
}

TEST_F(RevenueDelivery, AReplaySendsNothingAndPlaysUnderItsRecordingsOwnIdentity) {
    LoopbackServer server;
    const fs::path file = scratch / "reward.replay";
    const std::string script =
        "click Play\nwait until screen map within 5\nclick Level 1\nwait until screen level within 5\nwait 1\nclick Reward\nwait "
        "2\n";
    // A report of an earlier run waits in the outbox when the recording starts.
    {
        LoopbackServer gone;
        Configure(gone.base());
        gone.Stop();
        ASSERT_EQ(Session(kRewardThenQuit).exitCode, 0);
        ASSERT_EQ(Kept(), 1u);
    }
    Configure(server.base());
    const GameRun r = Session(script, "--record '" + file.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    ASSERT_EQ(server.count(), 2u) << "the kept report and the new one";
    const std::string target = server.seen()[1].target;
    const std::string idfa = target.substr(target.find("&idfa=") + 6);
    ASSERT_EQ(idfa.size(), 36u);
    // The player's identifier is in neither the recorded store nor anywhere in the file; the
    // recording has a pseudonym of its own, another for each recording.
    const InputRecording recorded = InputRecording::Load(file);
    for (const auto& e : recorded.store) EXPECT_EQ(e.key.rfind("revenueOutbox.", 0), std::string::npos) << e.key;
    EXPECT_EQ(ReadWhole(file).find(idfa), std::string::npos);
    EXPECT_EQ(ReadWhole(file).find(idfa.substr(24)), std::string::npos);
    ASSERT_EQ(recorded.identity.size(), 36u);
    EXPECT_NE(recorded.identity, idfa);
    const fs::path other = scratch / "other.replay";
    ASSERT_EQ(Session("expect screen menu\n", "--record '" + other.string() + "'").exitCode, 0);
    EXPECT_NE(InputRecording::Load(other).identity, recorded.identity);

    // The replay neither reads nor writes the player's store, named or by default.
    const auto before = engine::SqliteSettingsStore(scratch / "data").Entries();
    const GameRun replay = Game("--data-dir '" + (scratch / "data").string() + "' --replay '" + file.string() + "'", "debug");
    EXPECT_EQ(replay.exitCode, 0) << replay.out << replay.err;
    EXPECT_THAT(replay.out, HasSubstr("replay: the same end"));
    EXPECT_THAT(replay.err, HasSubstr("OnRewardedAdRevenuePaidEvent: " + server.base()));
    // Its report is made under the recording's identity, not the player's nor a new one.
    EXPECT_THAT(replay.err, HasSubstr("AAID: ****" + recorded.identity.substr(32)));
    EXPECT_THAT(replay.err, Not(HasSubstr(idfa.substr(32))));
    const auto after = engine::SqliteSettingsStore(scratch / "data").Entries();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].value, before[i].value) << before[i].key;
    }
    EXPECT_FALSE(fs::exists(scratch / "xdg"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(server.count(), 2u) << "the replay sent nothing";

    // A recording from before the identity was kept still plays, under an identity made for it.
    InputRecording old = recorded;
    old.identity.clear();
    old.Save(scratch / "old.replay");
    const GameRun oldReplay = Game("--replay '" + (scratch / "old.replay").string() + "'", "debug");
    EXPECT_EQ(oldReplay.exitCode, 0) << oldReplay.out << oldReplay.err;
    EXPECT_THAT(oldReplay.err, HasSubstr("AAID: ****"));
    EXPECT_THAT(oldReplay.err, Not(HasSubstr(idfa.substr(32))));
    EXPECT_EQ(engine::SqliteSettingsStore(scratch / "data").Entries().size(), before.size());
    EXPECT_FALSE(fs::exists(scratch / "xdg"));
}

}  // namespace
