// What a player's taps and a level's end look like: each event starts its effect, the effects go
// away when they are done, and reduced motion takes the shake and the flash away.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/FindObjects.h"
#include "engine/services/MemorySettingsStore.h"
#include "game/Level/LevelSession.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/Effects/ButtonSpring.h"
#include "game/Effects/CountdownRing.h"
#include "game/Effects/PopupMotion.h"
#include "game/Effects/Wobble.h"
#include "game/Level/WinCheck.h"
#include "engine/di/ContainerRoot.h"
#include "game/Level/LevelCamera.h"
#include "game/HeadlessGame.h"
#include "game/Level/LevelLoader.h"

namespace {

using Emitter = engine::ParticleEmitter;

// An object of the loaded scenes whose path ends so, shown or not.
engine::SceneObject* Named(const std::string& path) {
    // Walks the scenes depth first with its own stack; as entries are taken from the back, later
    // roots and later children are visited first. The match is on the end of the path, so
    // "WinPopup" would also fit an object called "BigWinPopup". Pass as much of the path as makes
    // it unique. The result is null if nothing fits.
    std::vector<engine::SceneObject*> stack;
    for (const auto& sc : engine::Engine::Current().scenes())
        for (const auto& r : sc->roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        engine::SceneObject* o = stack.back();
        stack.pop_back();
        if (o->Path().ends_with(path)) return o;
        for (int i = 0; i < o->childCount(); ++i) stack.push_back(&o->child(i));
    }
    return nullptr;
}

struct WinCounter {
    int wins = 0;
};

// Members are destroyed in reverse order, so the game goes before the counter its win handler
// writes to and before the settings it was given. The game is not built in SetUp, because a test
// must first choose the motion setting through Start().
struct EventEffectsTest : ::testing::Test {
    engine::MemorySettingsStore settings;
    WinCounter counter;  // outlives the game
    std::unique_ptr<HeadlessGame> game;

    void Start(bool reducedMotion = false) {
        // The switch has to be in the store before the game is built, as it is applied at start.
        // Nothing here clears it again, so once a test has called Start(true), a later
        // Start(false) in the same test would still run with reduced motion.
        if (reducedMotion) settings.SetInt("reducedMotion", 1);
        game = std::make_unique<HeadlessGame>(HeadlessGame::Options{.store = &settings});
    }
    engine::EffectWorld& Fx() { return game->engine().Module<engine::EffectWorld>(); }
    // Looked up at each call, so that it follows StartLevel(). A level must already be loaded, and
    // a reference kept from before belongs to the earlier level.
    engine::SceneObject& Level() { return game->loader().levelFolder->gameObject().child(0); }
    engine::SceneObject& Item(const char* name) { return *Level().FindChild(name); }
    // The live emitter of this sprite (any, when none is named) of an effect named `effect`.
    const Emitter* EmitterOf(const std::string& effect, std::optional<Emitter::Sprite> sprite = std::nullopt) {
        // Searching backwards from position 0 can match only at the start of the string, so this
        // tests for a prefix: an object whose name continues after the effect's name is found too.
        for (const Emitter* em : Fx().emitters())
            if (em->gameObject().name().rfind(effect, 0) == 0 && (!sprite || em->sprite == *sprite)) return em;
        return nullptr;
    }
    // Particles of all the effect's emitters.
    int Particles(const std::string& effect) {
        int n = 0;
        // Emitters are added up across all objects with this prefix, so two running instances of
        // one effect count together.
        for (const Emitter* em : Fx().emitters())
            if (em->gameObject().name().rfind(effect, 0) == 0) n += static_cast<int>(em->particles().size());
        return n;
    }
};

struct Case {
    const char* name;
    int level;
    const char* block;  // tapped
    const char* effect;
    std::vector<Emitter::Sprite> parts;  // the effect's emitters that must throw particles
};

TEST_F(EventEffectsTest, EachTapStartsItsEffectWhereTheBlockIs) {
    const Case cases[] = {
        {"destroyable breaks", 1, "Block1", "BlockBreak", {Emitter::Sprite::Shard, Emitter::Sprite::Dot}},
        {"strong holds", 1, "Strong1", "StrongTap", {Emitter::Sprite::Ring, Emitter::Sprite::Dot}},
        {"explosive blasts",
         7,
         "Tnt1",
         "BoomEffect",
         {Emitter::Sprite::Flash, Emitter::Sprite::Dot, Emitter::Sprite::Ring, Emitter::Sprite::Spark}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->StartLevel(c.level);
        game->Frames(30);
        engine::SceneObject& block = Item(c.block);
        // Copied before the tap, because a block that breaks or blasts may no longer be there one
        // frame later.
        const glm::vec3 at = block.transform().position();
        game->Tap(block);
        game->Frames(1);
        for (Emitter::Sprite part : c.parts) {
            SCOPED_TRACE(static_cast<int>(part));
            const Emitter* em = EmitterOf(c.effect, part);
            ASSERT_NE(em, nullptr);
            EXPECT_GT(em->particles().size(), 0u);
            // Near the block: the effect is placed at it (a blast a unit nearer the camera).
            const glm::vec3 p = em->transform().position();
            EXPECT_LT(glm::length(glm::vec2(p) - glm::vec2(at)), 0.01f);
        }
    }
}

TEST_F(EventEffectsTest, BrokenPiecesWearTheBlocksColourFallAndFade) {
    Start();
    game->StartLevel(1);
    game->Frames(30);
    engine::SceneObject& block = Item("Block1");
    // Colour and height are read while the block still exists; after the tap there may be nothing
    // left to ask.
    const engine::Color colour = block.GetComponentsInChildren<engine::MeshRenderer>().front()->sharedMaterial()->color;
    const float y0 = block.transform().position().y;
    game->Tap(block);
    game->Frames(1);
    const Emitter* pieces = EmitterOf("BlockBreak", Emitter::Sprite::Shard);
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->startColor.r, colour.r);
    EXPECT_EQ(pieces->startColor.g, colour.g);
    // An end alpha of 0 is what makes the pieces fade out instead of vanishing at full strength.
    EXPECT_EQ(pieces->endColor.a, 0);
    game->Frames(36);
    // A finished effect returns to its pool, so the old pointer is compared with a fresh lookup
    // before its particles are read again.
    ASSERT_EQ(EmitterOf("BlockBreak", Emitter::Sprite::Shard), pieces);
    // Starts far above any real height, so the first particle replaces it. With no particles at
    // all it would stay there and the check below would fail.
    float lowest = 1e9f;
    for (const auto& p : pieces->particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, y0 - 0.3f) << "the pieces fall";
    // Done, the effect goes (back to its pool) and leaves nothing drawn.
    game->Frames(120);
    EXPECT_EQ(EmitterOf("BlockBreak"), nullptr);
}

TEST_F(EventEffectsTest, AStrongBlocksLookWobblesAndSettlesWhereItWas) {
    Start();
    game->StartLevel(1);
    game->Frames(30);
    // The block's first child is what wobbles, so its rotation is measured and not that of the
    // block itself.
    engine::Transform& look = Item("Strong1").child(0).transform();
    const glm::quat rest = look.localRotation();
    game->Tap(Item("Strong1"));
    game->Frames(6);
    EXPECT_TRUE(game->engine().Module<Wobbles>().Wobbling(look));
    // Multiplying by the inverse of the rest pose leaves just the turn away from it, and the angle
    // of that turn does not depend on the axis. It must exceed one degree now and be practically
    // zero once the wobble has ended.
    EXPECT_GT(std::abs(glm::angle(look.localRotation() * glm::inverse(rest))), glm::radians(1.0f));
    game->Frames(60);
    EXPECT_FALSE(game->engine().Module<Wobbles>().Wobbling(look));
    EXPECT_LT(std::abs(glm::angle(look.localRotation() * glm::inverse(rest))), 1e-4f);
}

TEST_F(EventEffectsTest, ABlastShakesTheCameraBrieflyAndReducedMotionRemovesShakeAndFlash) {
    int fullSparks = 0;
    // Full motion has to come first: that pass sets fullSparks for the comparison in the second
    // one, and the reduced-motion switch stays in the store once it has been set.
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Start(reduced);
        EXPECT_EQ(Fx().reducedMotion(), reduced) << "the stored switch is applied at start";
        game->StartLevel(7);
        game->Frames(30);
        game->Tap(Item("Tnt1"));
        game->Frames(2);
        EXPECT_EQ(Fx().shaking(), !reduced);
        EXPECT_EQ(glm::length(Fx().shakeOffset()) > 0, !reduced);
        const Emitter* flash = EmitterOf("BoomEffect", Emitter::Sprite::Flash);
        ASSERT_NE(flash, nullptr);
        // The flash emitter is present in both modes, so its existence says nothing. Only the
        // number of particles it has thrown tells them apart.
        EXPECT_EQ(flash->emittedTotal() > 0, !reduced);
        const int sparks = static_cast<int>(EmitterOf("BoomEffect", Emitter::Sprite::Spark)->emittedTotal());
        EXPECT_GT(sparks, 0) << "the sparks stay, calmer";
        if (!reduced)
            fullSparks = sparks;
        else
            EXPECT_LT(sparks, fullSparks);
        // Turns false at the first frame with an offset and stays false. With full motion the
        // shake must therefore go on past the two frames above, while with reduced motion the
        // offset has to be zero in all 40 frames.
        bool still = true;
        for (int i = 0; i < 40; ++i) {
            game->Frames(1);
            still = still && Fx().shakeOffset() == glm::vec2(0);
        }
        EXPECT_EQ(still, reduced);
        EXPECT_FALSE(Fx().shaking()) << "the shake is brief";
        EXPECT_EQ(Fx().shakeOffset(), glm::vec2(0));
        // Start() builds the new game before its assignment frees the old one, so without this
        // reset two games would exist for a moment in the second pass.
        game.reset();
    }
}

// The level's turns: the hero on the star sparkles, each second of the countdown shows its number
// with a tick, the win bursts with stars as its popup springs in.
TEST_F(EventEffectsTest, TheStarTheCountdownAndTheWinEachStartTheirEffect) {
    Start();
    game->StartLevel(1);
    game->Frames(30);
    auto* ring = engine::FindObjectOfType<CountdownRing>();
    ASSERT_NE(ring, nullptr);
    auto* popup = Named("WinPopup")->GetComponent<PopupMotion>();
    ASSERT_NE(popup, nullptr);
    const int& wins = counter.wins;
    game->session().won.Connect([this] { ++counter.wins; });
    game->Tap(Item("Block1"));
    bool sparkled = false;
    std::vector<int> seconds;
    std::vector<std::string> texts;
    float lastFill = -1;
    bool fills = true;
    // Ends on the frame of the win. The limit of 900 frames makes a level that is not won fail at
    // the assertion below instead of running forever.
    for (int i = 0; i < 900 && wins == 0; ++i) {
        game->Frames(1);
        // Sampled on every frame, because the sparkle may be over long before the win.
        sparkled = sparkled || Particles("StarReached") > 0;
        // A number is noted only when it differs from the last one, so a 3 that stays for many
        // frames gives one entry and a full countdown gives 3, 2, 1. A countdown that started over
        // would give extra entries and fail the comparison.
        if (ring->shown() > 0 && (seconds.empty() || seconds.back() != ring->shown())) {
            seconds.push_back(ring->shown());
            texts.push_back(ring->number->text);
        }
        if (ring->shown() > 0) {
            // The fill may stand still between two frames but must not go back. The initial -1
            // lets the first reading pass.
            fills = fills && ring->fill->fillAmount() >= lastFill;
            lastFill = ring->fill->fillAmount();
        }
    }
    ASSERT_EQ(wins, 1);
    EXPECT_TRUE(sparkled) << "the hero's landing on the star";
    EXPECT_EQ(seconds, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(ring->ticks(), 3);
    EXPECT_TRUE(fills) << "the ring fills as the countdown runs out";
    EXPECT_GT(lastFill, 0.9f);
    // The win: a burst of stars, the popup springing in (small, past its size, then as laid out).
    EXPECT_GT(Particles("WinBurst"), 20);
    // The loop stopped on the frame of the win, so the popup must still be springing and the
    // sampling below catches it from its start.
    EXPECT_TRUE(popup->moving());
    const engine::Transform& panel = popup->panel->transform();
    float smallest = 9, largest = 0;
    for (int i = 0; i < 60; ++i) {
        // The scale is read before the frame is run, so the small starting size is among the
        // samples.
        smallest = std::min(smallest, panel.localScale().x);
        largest = std::max(largest, panel.localScale().x);
        game->Frames(1);
    }
    EXPECT_LT(smallest, 0.8f);
    EXPECT_GT(largest, 1.02f);
    EXPECT_FALSE(popup->moving());
    // The comparison is exact: the spring has to end at the laid-out size, not merely close to it.
    EXPECT_EQ(panel.localScale(), glm::vec3(1));
}

// The countdown ring stands over the hero, but where the hero is high in the frame over it would
// be under the in-game bar: there it stands under the hero. Either way all of it is in the play
// area.
TEST_F(EventEffectsTest, TheCountdownRingStaysInThePlayAreaWhereverTheHeroIs) {
    Start();
    game->StartLevel(1);
    game->Frames(30);
    auto* win = engine::FindObjectOfType<WinCheck>();
    const LevelCamera* frame = LevelCamera::Main();
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(win && frame && cam);
    const engine::UiRect safe = frame->SafeRect();
    engine::Transform& hero = Item("Hero").transform();
    for (const float height : {0.5f, 0.9f, 0.97f}) {  // where the hero stands, in parts of the play area's height
        SCOPED_TRACE(height);
        // Only the screen height is changed. The x and the depth from the first conversion are
        // kept, so converting back moves the hero up or down without changing its distance from
        // the camera. With a play area that starts at 100 and is 800 high, 0.9 puts the hero at
        // 820.
        glm::vec3 at = cam->WorldToScreenPoint(hero.position());
        at.y = safe.min.y + height * safe.size.y;
        hero.SetPosition(cam->ScreenToWorldPoint(at));
        // The session is told directly that the star was reached, so the countdown starts with the
        // hero at the chosen height and no real landing is needed.
        game->root().Resolve<LevelSession>()->StarReached(hero);
        for (int i = 0; i < 120 && !win->bg->activeInHierarchy(); ++i) game->Frames(1);
        ASSERT_TRUE(win->bg->activeInHierarchy());
        game->Frames(1);
        // Half the ring's height in world units: half its layout height times the scale of all its
        // parents and itself. A height of 200 at a scale of 0.01 gives 1.
        const float half =
            win->bg->GetComponent<engine::RectTransform>()->sizeDelta.y * 0.5f * win->bg->transform().lossyScale().y;
        const glm::vec3 c = win->bg->transform().position();
        // The play area is given in screen coordinates, so the ring's upper and lower edges are
        // converted to them before the comparison.
        const float top = cam->WorldToScreenPoint(c + glm::vec3(0, half, 0)).y,
                    bottom = cam->WorldToScreenPoint(c - glm::vec3(0, half, 0)).y;
        EXPECT_LE(top, safe.max().y);
        EXPECT_GE(bottom, safe.min.y);
        // Ends this countdown so that the ring is hidden before the next height. Otherwise the
        // wait above would end at once, on the ring of the previous pass.
        game->root().Resolve<LevelSession>()->StarLeft();
        game->Frames(1);
    }
}

TEST_F(EventEffectsTest, TheLosePopupDropsInFromAboveAndLandsWhereItWasLaidOut) {
    Start();
    game->StartLevel(1);
    game->Frames(2);
    auto* popup = Named("LosePopup")->GetComponent<PopupMotion>();
    ASSERT_NE(popup, nullptr);
    // Copied before the loss, while the panel is still where the layout put it.
    const glm::vec2 rest = popup->panel->anchoredPosition;
    game->session().Lose();
    ASSERT_TRUE(engine::UiScreen::IsShown("lose"));
    game->Frames(1);
    // One frame into the motion the panel must still be more than 300 units above its place, so a
    // popup that simply appears there fails.
    EXPECT_GT(popup->panel->anchoredPosition.y, rest.y + 300) << "it starts above";
    game->Frames(60);
    EXPECT_EQ(popup->panel->anchoredPosition, rest);
    EXPECT_EQ(popup->button->transform().localScale(), glm::vec3(1));
}

// A button held down gives; let go, it springs back past its size and settles at it.
TEST_F(EventEffectsTest, AButtonPressesDownAndSpringsBack) {
    Start();
    game->Frames(2);
    engine::SceneObject* play = Named("Menu/Play");
    ASSERT_NE(play, nullptr);
    // The point is taken before the press, because the press shrinks the button and with it its
    // rectangle. The release then happens at the same spot.
    const glm::vec2 at = play->GetComponent<engine::RectTransform>()->ScreenRect().center();
    engine::EventSystem::current().PointerDown(at);
    game->Frames(6);
    EXPECT_LT(play->transform().localScale().x, 0.95f);
    engine::EventSystem::current().PointerUp(at);
    float largest = 0;
    // The peak is tracked frame by frame, since the final scale alone cannot tell a spring that
    // goes past its size from one that only returns to it.
    for (int i = 0; i < 30; ++i) {
        game->Frames(1);
        largest = std::max(largest, play->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_EQ(play->transform().localScale(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(game->engine().Module<ButtonSpring>().Springing(play->transform()));
}

}  // namespace
