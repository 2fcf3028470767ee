// Level play in the real game set-up: main scene, its composition root and the shipped levels.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerRoot.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/Components/GlobalVars.h"
#include "game/Level/LevelSession.h"
#include "game/GameComponents.h"
#include "engine/ui/EventSystem.h"
#include "game/HeadlessGame.h"
#include "game/Hints/HintController.h"
#include "game/Hints/HintView.h"
#include "game/Level/Finish.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/Hero.h"
#include "game/Level/LevelLoader.h"
#include "game/Level/WinCheck.h"
#include "game/Models/HintsModel.h"
#include "game/Models/LevelModel.h"
#include "game/Effects/AnimationEffect.h"
#include "game/Touch/Explosion3D.h"
#include "game/Touch/TouchReaction.h"

namespace {

// Tallies of the session's won and lost signals. GoogleTest builds a new fixture object for each
// test, so both start from zero every time.
struct Counter {
    int wins = 0, losses = 0;
};

// Tallies of star contacts, counted from the session's signals, whether physics or a test raised
// them.
struct StarCounter {
    int reached = 0, exits = 0;
};

// Runs the whole game headless and watches it from outside: signals are counted, haptics recorded
// and settings kept in memory. Members are built in the order they are declared and destroyed in
// reverse, and that order matters here. What the game uses or reports to stands above it, and what
// is taken from the game stands below it. Tests then load a level, step frames and look at the
// objects that result.
class LevelPlayTest : public ::testing::Test {
  protected:
    // Handed to the game by address, so it must stay declared above it. Tests read keys straight
    // from it to see what was saved, not just what a model holds in memory.
    engine::MemorySettingsStore settings;
    StarCounter stars;  // outlives the engine: contacts that end at tear-down still report
    Counter counter;
    // Not owned: the unique_ptr made in the hook below passes to Haptics. It is declared before
    // the game so that its nullptr initialiser runs first and cannot wipe out the pointer the hook
    // stores.
    engine::RecordingHapticsBackend* haptics = nullptr;
    // The hook switches vibration on and puts the recording backend in place before the game
    // starts. The tests that count haptics entries depend on both.
    HeadlessGame game{{.store = &settings, .beforeStart = [this](engine::Engine&) {
                           GlobalVars::Vibration = 1;
                           haptics = &engine::Haptics::Get().SetBackend(std::make_unique<engine::RecordingHapticsBackend>());
                       }}};
    // This and the pointers below are shortcuts into the game, so they have to be declared after
    // it.
    engine::Engine& e = game.engine();
    engine::di::ContainerRoot* root = &game.root();
    GameControlModel* control = &game.control();
    LevelSession* session = &game.session();
    LevelLoader* loader = &game.loader();

    // The handlers capture this and write to the counters, which is why the counters must live as
    // long as the session can still raise signals.
    void SetUp() override {
        session->won.Connect([this] { ++counter.wins; });
        session->lost.Connect([this] { ++counter.losses; });
        session->starReached.Connect([this](engine::Transform&) { ++stars.reached; });
        session->starLeft.Connect([this] { ++stars.exits; });
    }
    void Frames(int n) { game.Frames(n); }
    // Takes the first child of the level folder. Run a frame after a load before calling this,
    // because a replaced level may still be waiting there for removal.
    engine::SceneObject& Level() { return loader->levelFolder->gameObject().child(0); }
    // Dereferences the result without a check, so the name must exist in the level. Where a block
    // may be gone, the tests call FindChild themselves and compare with nullptr.
    engine::SceneObject& Item(const char* name) { return *Level().FindChild(name); }
    void Tap(engine::SceneObject& o) { game.Tap(o); }
    int Effects() { return static_cast<int>(engine::FindObjectsOfType<AnimationEffect>().size()); }
    Finish* Star() { return Item("Star").GetComponent<Finish>(); }
    bool HeroLit(engine::SceneObject& hero) { return hero.FindChild("LightOn")->activeSelf(); }
    // Frames until the win check's countdown runs (its background shows), at most `limit`.
    bool UntilCountdown(WinCheck& win, int limit = 600) {
        // The state is looked at before each step, so a countdown already running returns true
        // without using a frame. At 60 frames a second the default limit is ten seconds.
        for (int i = 0; i < limit; ++i) {
            // Both parts are needed: checkStarted is already true during the delay, when the
            // background is still hidden.
            if (win.checkStarted && win.bg->activeSelf()) return true;
            Frames(1);
        }
        return false;
    }
};

TEST_F(LevelPlayTest, StartingALevelReplacesTheOldOneAndClearsTheGameOverFlag) {
    game.StartLevel(2);
    Frames(1);
    session->Lose();
    game.StartLevel(3);
    // Checked before any frame runs: starting a level must clear the flag itself, not leave it to
    // a later update.
    EXPECT_FALSE(session->decided());
    Frames(1);
    // A count of one shows that the old level has left the folder as well as that the new one has
    // arrived.
    ASSERT_EQ(loader->levelFolder->gameObject().childCount(), 1);
    EXPECT_EQ(Level().name(), "Level3");
    EXPECT_EQ(root->Resolve<LevelModel>()->CurrentLevel(), 3);
    EXPECT_EQ(settings.GetInt("currentLevel"), 3);
}

TEST_F(LevelPlayTest, ALevelWithoutATemplateChangesNoProgressAndTheLevelInPlayGoesOn) {
    auto* model = root->Resolve<LevelModel>();
    game.StartLevel(2);
    Frames(1);
    const int opened = model->MaxOpenedLevel();
    // One past the highest level number, so there is no template for it however many levels ship.
    const int missing = model->MaxLevel() + 1;
    // Drops earlier messages, so the error found below must come from this load.
    engine::Log::ClearCaptured();
    control->LoadLevel(missing);
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains("Levels/" + std::to_string(missing), engine::LogLevel::Error));
    EXPECT_EQ(model->CurrentLevel(), 2);
    EXPECT_EQ(model->MaxOpenedLevel(), opened);
    EXPECT_EQ(settings.GetInt("currentLevel"), 2);
    EXPECT_EQ(settings.GetInt("maxOpenedLevel"), opened);
    ASSERT_EQ(loader->levelFolder->gameObject().childCount(), 1);
    EXPECT_EQ(Level().name(), "Level2");
    // Restart goes by the current level number. Had the failed load left its number behind, this
    // would ask for the absent level again.
    control->Restart();
    Frames(1);
    ASSERT_EQ(loader->levelFolder->gameObject().childCount(), 1);
    EXPECT_EQ(Level().name(), "Level2");
}

TEST_F(LevelPlayTest, RestartReloadsTheCurrentLevelCountsOnTheCallerAndVibratesOnce) {
    game.StartLevel(4);
    Frames(1);
    GameControlModel* other = root->Resolve<GameControlModel>();
    // Each Resolve gives a separate GameControlModel. The restart count therefore belongs to the
    // instance that was called, while the session and the loaded level are shared.
    ASSERT_NE(other, control);
    session->Lose();
    // Cleared after the loss, so the single entry expected below is the restart's own.
    haptics->entries.clear();
    other->Restart();
    Frames(1);
    EXPECT_FALSE(session->decided());
    EXPECT_EQ(other->restartCounter, 1);
    EXPECT_EQ(control->restartCounter, 0);
    EXPECT_EQ(Level().name(), "Level4");
    EXPECT_EQ(haptics->entries.size(), 1u);
}

TEST_F(LevelPlayTest, HeroLosesOnlyBelowMinusFiveAndOnlyOnce) {
    game.StartLevel(1);
    Frames(2);
    engine::SceneObject& hero = Item("Hero");
    auto* body = hero.GetComponent<engine::Rigidbody>();
    // A kinematic body is not moved by gravity, so the hero stays at exactly the height set below.
    body->isKinematic = true;
    // The limit is strict: at -5.0 the hero is still in play, and at -5.0001 the level is lost.
    hero.transform().SetPosition({0, -5.0f, 0});
    Frames(10);
    EXPECT_EQ(counter.losses, 0);
    hero.transform().SetPosition({0, -5.0001f, 0});
    Frames(3);
    EXPECT_EQ(counter.losses, 1);
    EXPECT_TRUE(session->decided());
    // Still below the limit for ten more frames, yet the count stays at one because the level is
    // already decided.
    hero.transform().SetPosition({0, -9, 0});
    Frames(10);
    EXPECT_EQ(counter.losses, 1);
}

TEST_F(LevelPlayTest, TappingTheHintedBlockWinsAfterTheDelayAndTheCountdown) {
    game.StartLevel(1);
    Frames(30);
    auto* win = engine::FindObjectOfType<WinCheck>();
    Tap(Item("Block1"));
    bool sawBg = false;
    // Starts above a full indicator, so the first reading cannot be taken for a rise.
    float lastFill = 2;
    bool drained = true;
    for (int i = 0; i < 600 && counter.wins == 0; ++i) {
        Frames(1);
        if (win->bg->activeSelf()) {
            sawBg = true;
            // The fill may stay level or fall between frames. A rise beyond the small rounding
            // allowance means it did not drain steadily.
            if (win->indicator->fillAmount() > lastFill + 1e-6f) drained = false;
            lastFill = win->indicator->fillAmount();
        }
    }
    EXPECT_EQ(counter.wins, 1);
    EXPECT_TRUE(sawBg);
    EXPECT_TRUE(drained);
    EXPECT_TRUE(session->decided());
    EXPECT_FALSE(win->bg->activeSelf());
    EXPECT_FLOAT_EQ(win->indicator->fillAmount(), 0);
    // Five more seconds with the hero left where it is, to show that the win is not raised a
    // second time.
    Frames(300);
    EXPECT_EQ(counter.wins, 1);
    EXPECT_EQ(counter.losses, 0);
}

TEST_F(LevelPlayTest, LeavingTheStarDuringTheDelayStopsTheCheck) {
    game.StartLevel(1);
    Frames(2);
    auto* win = engine::FindObjectOfType<WinCheck>();
    engine::Transform& hero = Item("Hero").transform();
    // Raises the signal directly, without a physical contact, so the test decides exactly when the
    // star is reached and left.
    session->StarReached(hero);
    EXPECT_TRUE(win->checkStarted);
    EXPECT_TRUE(Item("Hero").FindChild("LightOn")->activeSelf());
    Frames(10);
    session->StarLeft();
    EXPECT_FALSE(win->checkStarted);
    EXPECT_FALSE(Item("Hero").FindChild("LightOn")->activeSelf());
    Frames(300);
    EXPECT_EQ(counter.wins, 0);
    EXPECT_FALSE(win->bg->activeSelf());
}

TEST_F(LevelPlayTest, StrongTapOnlyMakesOneTouchEffectPerReactionAndTheyEnd) {
    game.StartLevel(2);
    Frames(30);
    // One tap sets off an effect for every running reaction in the level, not just the tapped
    // block's, so the expected number is taken from the level itself.
    const int reactions = static_cast<int>(Level().GetComponentsInChildren<TouchReaction>().size());
    haptics->entries.clear();
    Tap(Item("Strong1"));
    EXPECT_EQ(Effects(), reactions);
    EXPECT_TRUE(haptics->entries.empty());
    EXPECT_NE(Level().FindChild("Strong1"), nullptr);
    // Half a second, by which time the effects must have removed themselves.
    Frames(30);
    EXPECT_EQ(Effects(), 0);
}

// Only running reactions place effects: one disabled places none until it is enabled again.
TEST_F(LevelPlayTest, TouchEffectsComeFromTheReactionsRunningAtTheTap) {
    game.StartLevel(1);
    Frames(30);
    // Counted before one is disabled, so it stands for the full number in both checks below.
    const int reactions = static_cast<int>(Level().GetComponentsInChildren<TouchReaction>().size());
    auto* strong1 = Item("Strong1").GetComponent<TouchReaction>();
    ASSERT_NE(strong1, nullptr);
    strong1->SetEnabled(false);
    // The tap lands on a different block from the disabled one, so the missing effect is due to
    // Strong1's reaction being off and not to which block was touched.
    Tap(Item("Strong2"));
    EXPECT_EQ(Effects(), reactions - 1);
    Frames(30);
    // The first tap's effects must be gone, or they would be added to the second count.
    ASSERT_EQ(Effects(), 0);
    strong1->SetEnabled(true);
    Tap(Item("Strong2"));
    EXPECT_EQ(Effects(), reactions);
}

TEST_F(LevelPlayTest, DestroyableTapVibratesLightlyOnceAndRemovesTheBlock) {
    game.StartLevel(1);
    Frames(30);
    haptics->entries.clear();
    Tap(Item("Block1"));
    Frames(1);
    EXPECT_EQ(Level().FindChild("Block1"), nullptr);
    ASSERT_EQ(haptics->entries.size(), 1u);
    // The recorded length is compared with the light pattern's own, so the test holds if that
    // pattern is retuned.
    EXPECT_EQ(haptics->entries[0].durationMs, engine::Haptics::PatternOf(engine::HapticImpact::Light).durationMs);
}

// A tap is the screen's when a screen is over the level: the in-game bar's menu button brings the
// main menu up over the running level, and a tap there leaves the block behind it alone.
TEST_F(LevelPlayTest, ATapOnAScreenOverTheLevelLeavesTheBlockBehindIt) {
    game.StartLevel(1);
    Frames(30);
    ASSERT_TRUE(engine::EventSystem::current().ClickButton("GameProcess/Menu"));
    Frames(2);
    // Makes sure the menu really covers the block's point on the screen. Otherwise the block's
    // survival would prove nothing about screens taking taps.
    ASSERT_TRUE(engine::EventSystem::current().IsPointerOverUI(game.ScreenPoint(Item("Block1"))));
    haptics->entries.clear();
    Tap(Item("Block1"));
    Frames(1);
    EXPECT_NE(Level().FindChild("Block1"), nullptr);
    EXPECT_TRUE(haptics->entries.empty());
}

TEST_F(LevelPlayTest, ExplosionRadiusGrowsPerPhysicsStepThenTheBlockGoes) {
    game.StartLevel(3);
    Frames(30);
    engine::SceneObject& tnt = Item("Tnt1");
    auto* ex = tnt.GetComponent<Explosion3D>();
    // Round values make the growth easy to follow: from 0 in steps of 0.5 the radius reaches the
    // maximum of 2 on the fourth step, and the fifth step switches the block off.
    ex->explosion_rate = 0.5f;
    ex->currentRadius = 0;
    ex->explosion_max_sixe = 2;
    haptics->entries.clear();
    // Calls the reaction directly instead of tapping, so the radius is still at its start when the
    // loop below begins.
    tnt.GetComponent<TouchReaction>()->RayCastClick();
    // The visual goes at once, but the block itself stays active because its sphere collider
    // carries the growing blast.
    EXPECT_FALSE(tnt.FindChild("Visual")->activeSelf());
    ASSERT_EQ(haptics->entries.size(), 1u);
    EXPECT_EQ(haptics->entries[0].durationMs, engine::Haptics::PatternOf(engine::HapticImpact::Heavy).durationMs);
    const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f};
    for (float r : expected) {
        // A frame of 0.02 seconds stands for one physics step, so each pass must add the rate
        // exactly once.
        e.RunFrames(1, 0.02);
        EXPECT_FLOAT_EQ(ex->currentRadius, r);
        EXPECT_FLOAT_EQ(tnt.GetComponent<engine::SphereCollider>()->radius, r);
        EXPECT_TRUE(tnt.activeSelf());
    }
    e.RunFrames(1, 0.02);
    EXPECT_FALSE(tnt.activeSelf());
}

// The first explosive block of the shipped levels with room around it, the hero put on top of it
// or beside it and the block tapped as a player would: the hero is thrown away from the block.
TEST_F(LevelPlayTest, ATappedExplosiveBlockThrowsTheHeroOnTopOrBesideItAway) {
    struct Case {
        const char* where;
        glm::vec3 offset;  // of the hero from the block's centre
        glm::vec3 away;    // the direction it must be thrown
    } cases[] = {
        {"on top", {0, 0.8f, 0}, {0, 1, 0}},
        {"beside, to the right", {1.2f, 0, 0}, {1, 0, 0}},
        {"beside, to the left", {-1.2f, 0, 0}, {-1, 0, 0}},
    };
    // Room: nothing solid but the hero where it is put, nor a unit further on.
    auto roomAround = [&](engine::SceneObject& tnt, engine::SceneObject& hero) {
        // Tests a sphere at each hero position and again one unit along the throw. For the
        // right-hand case the centres lie 1.2 and 2.2 to the right of the block. The hero alone is
        // excused, so a position overlapping the explosive block itself is refused too.
        std::vector<engine::Collider*> hits;
        for (const Case& c : cases)
            for (float further : {0.0f, 1.0f}) {
                const glm::vec3 p = tnt.transform().position() + c.offset + c.away * further;
                // The mask ~0 takes in every layer, and triggers are left out because they would
                // not stop the hero.
                engine::Physics::OverlapSphereNonAlloc(p, 0.39f, hits, ~0, engine::QueryTriggers::Ignore);
                for (engine::Collider* h : hits)
                    if (&h->gameObject() != &hero) return false;
            }
        return true;
    };
    // Level numbers start at 1, so 0 means none found yet and also keeps both search loops going.
    // The block is remembered by its index, since the objects are replaced whenever the level is
    // loaded again.
    int level = 0, block = -1;
    const int levels = root->Resolve<LevelModel>()->MaxLevel();
    for (int n = 1; n <= levels && !level; ++n) {
        game.StartLevel(n);
        Frames(1);
        auto tnts = Level().GetComponentsInChildren<Explosion3D>();
        for (size_t i = 0; i < tnts.size() && !level; ++i)
            if (roomAround(tnts[i]->gameObject(), Item("Hero"))) level = n, block = static_cast<int>(i);
    }
    ASSERT_NE(level, 0) << "no shipped level has an explosive block with room around it";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("level ") + std::to_string(level) + ", hero " + c.where);
        game.StartLevel(level);
        Frames(1);
        // Looks the block up again in the freshly loaded level. This relies on the same level
        // listing its explosive blocks in the same order each time.
        engine::SceneObject& tnt = Level().GetComponentsInChildren<Explosion3D>()[static_cast<size_t>(block)]->gameObject();
        engine::SceneObject& hero = Item("Hero");
        auto* body = hero.GetComponent<engine::Rigidbody>();
        const glm::vec3 start = tnt.transform().position() + c.offset;
        body->useGravity = false;  // it stays where it is put until the blast
        hero.transform().SetPosition(start);
        // The hero was under gravity in the frame after loading, so any speed it picked up is
        // removed before the blast is measured.
        body->SetVelocity({0, 0, 0});
        Frames(2);
        Tap(tnt);
        Frames(10);
        const glm::vec3 moved = hero.transform().position() - start;
        // The dot product measures the distance moved in the wanted direction. For the left-hand
        // case, a move of -0.8 in x gives 0.8, which passes.
        EXPECT_GT(glm::dot(moved, c.away), 0.5f) << "moved by (" << moved.x << ", " << moved.y << ")";
        EXPECT_GT(glm::dot(body->velocity(), c.away), 3.0f);
        // Swapping x and y and negating one gives the direction at right angles: (0, 1, 0) becomes
        // (1, 0, 0), so for a hero on top this bounds its sideways speed.
        EXPECT_LT(std::abs(glm::dot(body->velocity(), glm::vec3(c.away.y, -c.away.x, 0))), 1.0f);  // straight away
    }
}

TEST_F(LevelPlayTest, HintsAreRefusedSpentAndRewarded) {
    auto* hints = root->Resolve<HintController>();
    auto* model = root->Resolve<HintsModel>();
    int raised = 0;
    hints->NumberOhHitsChanged.Connect([&] { ++raised; });
    game.StartLevel(9);
    Frames(2);
    // With no hints left the request is refused: nothing becomes active and no change is
    // signalled.
    model->SetCurrentHints(0);
    hints->ActivateHints();
    EXPECT_FALSE(hints->hintIsActive);
    EXPECT_EQ(raised, 0);

    model->SetCurrentHints(1);
    hints->ActivateHints();
    EXPECT_TRUE(hints->hintIsActive);
    // Showing the hint costs one, and the new count is saved at once.
    EXPECT_EQ(model->CurrentHints(), 0);
    EXPECT_EQ(settings.GetInt("currentHints"), 0);
    EXPECT_EQ(raised, 1);
    Frames(2);
    for (const char* name : {"Tnt1", "Block1"}) {  // level 9's hinted blocks, an explosive one and a destroyable one
        engine::SceneObject& block = Item(name);
        auto* text = block.GetComponentInChildren<engine::TextMesh>();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->text, std::to_string(block.GetComponent<HintView>()->numberOfHit));
        // The number sits one unit lower in z than its block.
        EXPECT_FLOAT_EQ(text->transform().position().z, block.transform().position().z - 1);
        EXPECT_TRUE(block.FindChild("Highlight")->activeSelf());
    }
    // The marker follows its block.
    engine::SceneObject& first = Item("Block1");
    first.transform().SetPosition(first.transform().position() + glm::vec3(0.5f, 0, 0));
    EXPECT_FLOAT_EQ(first.GetComponentInChildren<engine::TextMesh>()->transform().position().x, first.transform().position().x);

    hints->ActivateHints();  // already active
    EXPECT_EQ(raised, 1);
    // A reward while the hint is active spends none; the count changed all the same, and the
    // in-game bar's label shows it.
    hints->AddHintsForReward();
    // The reward is two hints: 0 + 2 = 2, with nothing spent because the hint was already showing.
    EXPECT_EQ(model->CurrentHints(), 2);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(hints->hintIsActive);
    EXPECT_EQ(engine::SceneObject::Find("GameProcess")->FindChild("Hints/Count/Text")->GetComponent<engine::Text>()->text, "2");

    // The hint must be off first, so that the reward below has to switch it on by itself.
    hints->DeactivateHints();
    model->SetCurrentHints(0);
    hints->AddHintsForReward();
    // Again 0 + 2, but this time the reward also shows the hint and spends one, which leaves 1.
    EXPECT_EQ(model->CurrentHints(), 1);
    EXPECT_TRUE(hints->hintIsActive);
}

TEST_F(LevelPlayTest, UnhintedBlocksShowNoMarker) {
    auto* hints = root->Resolve<HintController>();
    game.StartLevel(5);
    Frames(1);
    // Relies on the game starting with at least one hint, because a request with none is refused.
    hints->ActivateHints();
    Frames(2);
    EXPECT_NE(Item("Block1").GetComponentInChildren<engine::TextMesh>(), nullptr);
    EXPECT_EQ(Item("Block2").GetComponentInChildren<engine::TextMesh>(), nullptr);
    // An unhinted block still has its Highlight child, merely inactive, whereas the number's text
    // object is not there at all.
    EXPECT_FALSE(Item("Block2").FindChild("Highlight")->activeSelf());
}

TEST_F(LevelPlayTest, OnlyABodyTaggedExactlyPlayerReachesTheStar) {
    struct TagCase {
        const char* tag;
        bool reaches;
    };
    const TagCase cases[] = {{"player", false}, {"PLAYER", false}, {"Untagged", false}, {"Player", true}};
    // Found once and used across all the cases: the win check lives outside the level and survives
    // each reload.
    auto* win = engine::FindObjectOfType<WinCheck>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        game.StartLevel(1);
        Frames(2);
        // Reset after the new level has settled, so contacts from the previous case do not count
        // in this one.
        stars = {};
        // A plain ball dropped onto the star between its walls; the level's hero stays up on its block.
        engine::SceneObject& ball = engine::SceneObject::Create("Ball");
        // As a child of the level, the ball is removed together with it when the next case loads.
        // Its world position is set afterwards, so the parent does not shift it.
        ball.transform().SetParent(&Level().transform(), false);
        ball.transform().SetPosition({0, -1.2f, 0});
        ball.SetTag(c.tag);
        ball.AddComponent<engine::SphereCollider>().radius = 0.3f;
        ball.AddComponent<engine::Rigidbody>();
        Frames(60);
        // Proves that the ball really landed. Without this, a ball that missed the star would pass
        // the cases that expect no signal.
        EXPECT_LT(ball.transform().position().y, -1.45f);  // it came to rest on the star
        EXPECT_EQ(stars.reached, c.reaches ? 1 : 0);
        EXPECT_EQ(win->checkStarted, c.reaches);
        EXPECT_EQ(HeroLit(Item("Hero")), c.reaches);
    }
}

TEST_F(LevelPlayTest, ContactLostAndRegainedDuringTheCountdownStartsAFullDelayAndCountdown) {
    game.StartLevel(1);
    Frames(2);
    auto* win = engine::FindObjectOfType<WinCheck>();
    engine::Transform& hero = Item("Hero").transform();
    session->StarReached(hero);
    ASSERT_TRUE(UntilCountdown(*win));
    // The time in seconds times 60 gives its frames, and half of them are run. The bound of 0.6
    // below, instead of 0.5, leaves room for rounding.
    Frames(static_cast<int>(win->defStartCheckTime * 60 / 2));  // half way down
    ASSERT_LT(win->indicator->fillAmount(), 0.6f);

    session->StarLeft();
    EXPECT_FALSE(win->checkStarted);
    EXPECT_FALSE(win->bg->activeSelf());
    Frames(5);
    session->StarReached(hero);
    // Both timers are back at their full values as soon as contact returns; the half-finished
    // countdown is not resumed.
    EXPECT_FLOAT_EQ(win->timeCheckDelay, win->defStartCheckDelay);
    EXPECT_FLOAT_EQ(win->timeCheck, win->defStartCheckTime);

    // Seconds become whole frames, rounded up. The small subtraction absorbs float error: a
    // product of 30.000002 still gives 30 frames, not 31.
    const int delayFrames = static_cast<int>(std::ceil(win->defStartCheckDelay * 60 - 1e-3));
    const int countdownFrames = static_cast<int>(std::ceil(win->defStartCheckTime * 60 - 1e-3));
    int frames = 0;
    while (counter.wins == 0 && frames < 600) {
        Frames(1);
        ++frames;
        // Before the delay is over the background must stay hidden and the countdown untouched.
        // The last delay frame is left out, as the countdown may appear there.
        if (frames < delayFrames) {
            EXPECT_FALSE(win->bg->activeSelf()) << frames;
            EXPECT_FLOAT_EQ(win->timeCheck, win->defStartCheckTime) << frames;
        }
    }
    EXPECT_EQ(counter.wins, 1);
    // The whole delay, the whole countdown, then the completion frame.
    EXPECT_NEAR(frames, delayFrames + countdownFrames + 1, 1);
}

TEST_F(LevelPlayTest, ALossDuringTheCountdownFreezesItAndAfterARestartOnlyTheNewStarCounts) {
    game.StartLevel(1);
    Frames(2);
    auto* win = engine::FindObjectOfType<WinCheck>();
    engine::SceneObject& hero = Item("Hero");
    session->StarReached(hero.transform());
    ASSERT_TRUE(UntilCountdown(*win));
    Frames(10);

    // The star falls together with the hero: contact is never lost, the hero drops below -5.
    hero.GetComponent<engine::Rigidbody>()->isKinematic = true;
    hero.transform().SetPosition({0, -6, 0});
    Frames(3);
    ASSERT_EQ(counter.losses, 1);
    // Taken after the loss, so the comparisons below show that neither the time nor the indicator
    // moves once the level is decided.
    const float frozenTime = win->timeCheck;
    const float frozenFill = win->indicator->fillAmount();
    Frames(300);
    EXPECT_EQ(counter.wins, 0);
    // The check is still marked as started; the loss stops its clock without cancelling it.
    EXPECT_TRUE(win->checkStarted);
    EXPECT_FLOAT_EQ(win->timeCheck, frozenTime);
    EXPECT_FLOAT_EQ(win->indicator->fillAmount(), frozenFill);

    ASSERT_TRUE(engine::EventSystem::current().ClickButton("LosePopup/Retry"));  // the lose popup's restart
    Frames(2);
    EXPECT_FALSE(session->decided());
    Frames(300);  // the old hero is gone: nothing counts down, nothing is hidden either
    EXPECT_EQ(counter.wins, 0);
    EXPECT_FLOAT_EQ(win->timeCheck, frozenTime);
    EXPECT_TRUE(win->bg->activeSelf());

    // A real fall and contact this time, so the frozen values must give way to a new check that
    // can finish.
    Tap(Item("Block1"));  // the new hero falls onto the new star
    for (int i = 0; i < 600 && counter.wins == 0; ++i) Frames(1);
    EXPECT_EQ(counter.wins, 1);
    EXPECT_EQ(counter.losses, 1);
}

TEST_F(LevelPlayTest, ACountdownFrozenAtItsEndDoesNotWinTheRestartedLevel) {
    game.StartLevel(1);
    Frames(2);
    auto* win = engine::FindObjectOfType<WinCheck>();
    session->StarReached(Item("Hero").transform());
    ASSERT_TRUE(UntilCountdown(*win));
    // The loss lands in the frame after the countdown ran out, before its completion frame.
    session->Lose();
    // Sets the state by hand: time used up, win not yet declared, level already lost.
    win->timeCheck = 0;
    Frames(5);
    EXPECT_EQ(counter.wins, 0);

    // Restart clears the decided flag while the old hero is still there for a frame. A check left
    // at zero must not use that frame to win the new level.
    control->Restart();  // outside a frame: the old level goes at the end of the next one
    Frames(120);
    EXPECT_EQ(counter.wins, 0);
    EXPECT_FALSE(session->decided());
}

TEST_F(LevelPlayTest, TheRestartButtonsAnonymousStarExitStopsTheCheckAndDimsTheOldHero) {
    game.StartLevel(1);
    Frames(30);
    auto* win = engine::FindObjectOfType<WinCheck>();
    engine::SceneObject& hero = Item("Hero");
    Tap(Item("Block1"));
    ASSERT_TRUE(UntilCountdown(*win));  // the real contact
    ASSERT_TRUE(HeroLit(hero));

    // What the in-game bar's restart does: STAR_EXIT with no sender and no parameter, then Restart.
    session->StarLeft();
    EXPECT_FALSE(win->checkStarted);
    EXPECT_FALSE(win->bg->activeSelf());
    EXPECT_FLOAT_EQ(win->indicator->fillAmount(), 0);
    // The reference still points into the old level, so it is read before the restart removes that
    // level. The last check below looks the hero up afresh.
    EXPECT_FALSE(HeroLit(hero));
    EXPECT_TRUE(hero.FindChild("LightOff")->activeSelf());

    control->Restart();
    Frames(300);
    EXPECT_EQ(counter.wins, 0);
    EXPECT_FALSE(win->bg->activeSelf());
    EXPECT_FALSE(HeroLit(Item("Hero")));
}

}  // namespace
