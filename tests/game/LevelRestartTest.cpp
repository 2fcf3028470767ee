// A restarted level plays exactly as the same level started fresh in a new game: the same bodies
// at the same places after the same taps and frames, the same wins and losses.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/Components/GlobalVars.h"
#include "game/Level/LevelSession.h"
#include "game/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace {

// Game seconds from the level's start, each with the block tapped then.
struct Tap {
    double at;
    const char* block;
};

struct Ends {
    int wins = 0, losses = 0;
    void Count(HeadlessGame& g) {
        g.session().won.Connect([this] { ++wins; });
        g.session().lost.Connect([this] { ++losses; });
    }
};

// Every object of the running level, by path, with its world pose and whether it is active.
std::vector<std::string> Snapshot(HeadlessGame& g) {
    std::vector<std::string> out;
    engine::SceneObject* level = g.Level();
    if (!level) return out;
    level->ForEachInHierarchy([&](engine::SceneObject& o) {
        const glm::vec3 p = o.transform().position();
        const glm::quat r = o.transform().rotation();
        char line[256];
        std::snprintf(line, sizeof line, " %d %a %a %a %a %a %a %a", o.activeInHierarchy() ? 1 : 0, p.x, p.y, p.z, r.w, r.x, r.y,
                      r.z);
        out.push_back(o.Path() + line);
    });
    return out;
}

// Plays the taps from now (the level just started) for `frames` frames.
void Play(HeadlessGame& g, const std::vector<Tap>& taps, int frames) {
    size_t next = 0;
    for (int f = 0; f < frames;) {
        if (next < taps.size() && f * g.frameStep() + 1e-9 >= taps[next].at) {
            engine::SceneObject* block = g.Item(taps[next++].block);
            ASSERT_NE(block, nullptr) << taps[next - 1].block;
            g.Tap(*block);  // one frame
        } else {
            g.Frames(1);
        }
        ++f;
    }
}

struct Case {
    int level;
    std::vector<Tap> before;  // played before the restart
    int framesBefore;         // with the restart's own frame; a multiple of 6, so that the fixed
                              // steps fall at the same places in the frames as in the new game
    std::vector<Tap> after;   // played from the restart on, as in the fresh game
    int framesAfter;
    bool wins;
    int restarts = 1;  // each after the taps before: the second takes the clone the first put away
    // Started again from outside a frame, as the level verifier starts its runs (the result popup
    // closed, the level started by its command), instead of by a button pressed in a frame.
    bool outsideFrame = false;
};

// Presses a button in the frame hooks of the next frame, as a player's tap lands inside a frame:
// the old level goes at the end of that frame, before the new one takes a physics step.
struct Presser final : engine::Behaviour {
    std::string button;
    void Update() override {
        EXPECT_TRUE(engine::EventSystem::current().ClickButton(button)) << button;
        engine::Destroy(gameObject());
    }
};

void PressInNextFrame(HeadlessGame& g, const std::string& button) {
    engine::SceneObject::Create("Presser").AddComponent<Presser>().button = button;
    g.Frames(1);
}

}  // namespace

class LevelRestartTest : public ::testing::TestWithParam<Case> {};

TEST_P(LevelRestartTest, PlaysAsTheSameLevelStartedInANewGame) {
    const Case& c = GetParam();
    std::vector<std::string> fresh, restarted;
    int freshWins = 0, freshLosses = 0;
    {
        Ends ends;  // outlives the game that calls it
        HeadlessGame g;
        ends.Count(g);
        g.StartLevel(c.level);
        Play(g, c.after, c.framesAfter);
        fresh = Snapshot(g);
        freshWins = ends.wins;
        freshLosses = ends.losses;
    }
    {
        Ends ends;
        HeadlessGame g;
        g.StartLevel(c.level);
        const engine::SceneObject* first = g.Level();
        for (int r = 0; r < c.restarts; ++r) {
            if (c.outsideFrame) {
                Play(g, c.before, c.framesBefore);
                g.CloseResults();
                g.StartLevel(c.level);
                continue;
            }
            Play(g, c.before, c.framesBefore - 1);
            // The lose popup's retry after a loss, else the in-game bar's restart button.
            PressInNextFrame(g, g.session().decided() ? "LosePopup/Retry" : "GameProcess/Restart");
            // The second restart brings back the clone the first one put away, blocks and all.
            if (r == 1) { EXPECT_EQ(g.Level(), first); }
        }
        ends.Count(g);
        Play(g, c.after, c.framesAfter);
        restarted = Snapshot(g);
        EXPECT_EQ(ends.wins, freshWins);
        EXPECT_EQ(ends.losses, freshLosses);
    }
    EXPECT_EQ(freshWins, c.wins ? 1 : 0);
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(restarted.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(restarted[i], fresh[i]);
}

// Levels with the blocks tapped before the restart (destroyed, blown up, the hero thrown), and the
// hint run played after it; level 30's first blast throws the hero, the trap of level 30 loses.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelRestartTest,
    ::testing::Values(
        Case{1, {}, 6, {{0.5, "Block1"}}, 480, true}, Case{1, {{0.5, "Block1"}}, 180, {{0.5, "Block1"}}, 480, true},
        Case{30, {{0.5, "Tnt1"}, {1.0, "Block3"}}, 120, {{0.5, "Tnt1"}, {3, "Block1"}, {5, "Block2"}}, 720, true},
        Case{30, {{0.5, "Tnt2"}}, 600, {{0.5, "Tnt1"}, {3, "Block1"}, {5, "Block2"}}, 720, true},
        Case{30, {}, 60, {{0.5, "Tnt2"}}, 300, false},
        Case{30, {{0.5, "Block1"}, {0.8, "Tnt2"}}, 300, {{0.5, "Tnt1"}, {3, "Block1"}, {5, "Block2"}}, 720, true, 3},
        Case{1, {{0.5, "Block1"}}, 120, {{0.5, "Block1"}}, 480, true, 2},
        // Both blasts, then the level started again from outside a frame: no step of
        // the new level may meet what is left of the old one.
        Case{8, {{0.5, "Tnt1"}, {0.9, "Tnt2"}}, 300, {{0.5, "Tnt2"}}, 360, false, 1, true},
        Case{30, {}, 6, {{0.5, "Tnt1"}, {3, "Block1"}, {5, "Block2"}}, 720, true, 1, true},
        Case{30, {{0.5, "Tnt1"}, {1.0, "Block3"}}, 120, {{0.5, "Tnt1"}, {3, "Block1"}, {5, "Block2"}}, 720, true, 2, true}));

// Another level started from outside a frame (the verifier's way, and a replay's): the level it
// replaces goes at the end of the next frame, but must be out of the physics world before the new
// level's first step.
TEST(LevelSwitchTest, ALevelStartedAfterAnotherFromOutsideAFramePlaysAsInANewGame) {
    const std::vector<Tap> hint = {{0.5, "Tnt1"}, {3, "Block1"}, {5, "Block2"}};
    std::vector<std::string> fresh, switched;
    {
        HeadlessGame g;
        g.StartLevel(30);
        Play(g, hint, 720);
        fresh = Snapshot(g);
    }
    {
        HeadlessGame g;
        g.StartLevel(29);
        Play(g, {}, 60);
        g.CloseResults();
        g.StartLevel(30);
        Play(g, hint, 720);
        switched = Snapshot(g);
    }
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(switched.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(switched[i], fresh[i]);
}

// A level holding a sprite (a renderer the level's bodies never touch) restarts from outside a
// frame as any other: the restarted level plays as the same level in a new game.
TEST(SpriteLevelRestartTest, ALevelWithASpriteStartedAgainFromOutsideAFramePlaysAsInANewGame) {
    namespace fs = std::filesystem;
    TempFolder folder{"ts-sprite-level"};
    const fs::path assets = folder.path() / "assets", src = TS_SOURCE_ASSETS_DIR;
    fs::create_directories(assets / "Levels");
    for (const auto& e : fs::directory_iterator(src))
        if (e.path().filename() != "Levels") fs::create_symlink(e.path(), assets / e.path().filename());
    for (const auto& e : fs::directory_iterator(src / "Levels"))
        if (e.path().filename() != "30.json") fs::create_symlink(e.path(), assets / "Levels" / e.path().filename());
    nlohmann::json level = nlohmann::json::parse(std::ifstream(src / "Levels" / "30.json"));
    level["object"]["children"].push_back({{"name", "Deco"},
                                           {"position", {0, 2, 0.5}},
                                           {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Sprites/UI/star.png"}}}}});
    std::ofstream(assets / "Levels" / "30.json") << level.dump(1);

    const std::vector<Tap> hint = {{0.5, "Tnt1"}, {3, "Block1"}, {5, "Block2"}};
    std::vector<std::string> fresh, restarted;
    HeadlessGame::Options o;
    o.assets = assets;
    {
        HeadlessGame g(o);
        g.StartLevel(30);
        Play(g, hint, 720);
        fresh = Snapshot(g);
    }
    {
        HeadlessGame g(o);
        g.StartLevel(30);
        Play(g, {{0.5, "Tnt1"}, {1.0, "Block3"}}, 120);
        g.CloseResults();
        g.StartLevel(30);
        Play(g, hint, 720);
        restarted = Snapshot(g);
    }
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(restarted.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(restarted[i], fresh[i]);
}
