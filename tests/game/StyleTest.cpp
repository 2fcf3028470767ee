/*
 * Drives the style model and the switchers that follow it inside a running engine, then
 * instantiates item templates to see that each shows one look per style and that the moving ones
 * move as they should. The fixture resolves the model from a small container root; a test changes
 * the style on the model and reads the effect from which child objects are active. Switchers take
 * their first style when a frame runs, so objects are created, stepped one frame and only then
 * looked at. The last test stands apart, with its own settings store and a new engine for each
 * run.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerRoot.h"
#include "engine/di/SceneBindingExtension.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/MemorySettingsStore.h"
#include "framework/Components/PositionPingPongChanger.h"
#include "framework/Managers/UpdateManager.h"
#include "game/Common/StyleSwitcher.h"
#include "game/GameComponents.h"
#include "game/Models/StyleModel.h"
#include "game/TMP_Tuthand.h"

using engine::SceneObject;
using Framework::Managers::UpdateManager;

namespace {

// The bindings these classes need from the composition root.
class StyleRoot final : public engine::di::ContainerRoot {
  protected:
    void SetupContainers() override {
        auto& c = AddContainer();
        c.AddExtension<engine::di::SceneBindingExtension>();
        // The tick loop is a component, so it gets a scene object of its own; a later test
        // destroys that object to stop the ticks.
        c.Bind<UpdateManager>().FromNewComponentOnNewGameObject();
        // One shared instance: the model the fixture resolves has to be the one the switchers
        // listen to, or changes made in a test would never reach them.
        c.Bind<StyleModel>().AsSingle();
    }
};

struct Counter {
    int styleChanged = 0;
};

// The engine is a member, so it exists before the constructor's body creates the first scene
// object. root and model are plain pointers that own nothing.
struct StyleTest : ::testing::Test {
    StyleTest() {
        RegisterGameComponents();
        // No frame runs between adding the root and resolving from it, so the bindings have to be
        // in place as soon as AddComponent returns.
        root = &SceneObject::Create("Context").AddComponent<StyleRoot>();
        model = root->Resolve<StyleModel>();
    }
    // The step is fixed at 1/60 s, so frame counts stand for exact times: 600 frames are ten
    // seconds.
    void Frames(int n) { e.RunFrames(n, 1.0 / 60); }
    // A switcher over three fresh style objects, as content builds it.
    StyleSwitcher& Switcher(bool listens, SceneObject* looks[3]) {
        SceneObject& o = SceneObject::Create("Block");
        auto& s = o.AddComponent<StyleSwitcher>();
        // Set before the first frame, when the switcher starts. With false it still takes the
        // current style at its start but ignores later changes.
        s.eventListener = listens;
        for (int i = 0; i < 3; ++i) {
            looks[i] = &SceneObject::Create("Style" + std::to_string(i));
            looks[i]->transform().SetParent(&o.transform());
            s.styleArray.emplace_back(looks[i]);
        }
        return s;
    }
    // Gives the index of the one active look, or -2 when none or several are active. With looks 0
    // and 2 both on, count is 2 and the result is -2, so a half-done switch can't pass as style 2.
    static int Shown(SceneObject* looks[3]) {
        int shown = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (looks[i]->activeSelf()) shown = i, ++count;
        return count == 1 ? shown : -2;
    }

    engine::Engine e;
    StyleRoot* root = nullptr;
    StyleModel* model = nullptr;
};

TEST_F(StyleTest, StepsWrapAroundAndEveryAssignmentPosts) {
    Counter counter;
    model->styleChanged.Connect([&counter] { ++counter.styleChanged; });
    EXPECT_EQ(model->CurrentStyle(), 0);
    EXPECT_EQ(model->MaxStyle(), 2);
    struct Step {
        int from;
        bool next;
        int to;
    };
    // The styles run from 0 to 2, so a step on from 2 wraps to 0 and a step back from 0 wraps to
    // 2. The last row ends on style 0, which the checks after the loop rely on.
    const Step steps[] = {{0, true, 1}, {1, true, 2}, {2, true, 0}, {0, false, 2}, {2, false, 1}, {1, false, 0}};
    for (const auto& s : steps) {
        model->SwitchStyle(s.from);
        s.next ? model->loadNextStyle() : model->loadPrevStyle();
        EXPECT_EQ(model->CurrentStyle(), s.to) << "from " << s.from << (s.next ? " next" : " previous");
    }
    // Six rows, each posting once for SwitchStyle and once for the step: 6 × 2 = 12.
    EXPECT_EQ(counter.styleChanged, 12);
    model->SetCurrentStyle(model->CurrentStyle());  // the same number still posts
    EXPECT_EQ(counter.styleChanged, 13);
    model->SetMaxStyle(4);  // changes nothing else, posts nothing
    EXPECT_EQ(model->CurrentStyle(), 0);
    EXPECT_EQ(counter.styleChanged, 13);
    model->SwitchStyle(7);  // passed through unchecked
    EXPECT_EQ(model->CurrentStyle(), 7);
}

TEST_F(StyleTest, RandomStyleStaysBelowTheHighestNumber) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        model->SwitchRandomStyle();
        seen.insert(model->CurrentStyle());
    }
    // The highest style, 2, is never drawn. The exact set also asks that both 0 and 1 turn up,
    // which 200 draws make all but certain.
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(StyleTest, ListeningSwitchersFollowAtOnceOthersKeepTheirStartStyle) {
    SceneObject* follow[3];
    SceneObject* fixed[3];
    Switcher(true, follow);
    Switcher(false, fixed);
    model->SwitchStyle(1);  // before the switchers start: they start in style 1
    Frames(1);
    EXPECT_EQ(Shown(follow), 1);
    EXPECT_EQ(Shown(fixed), 1);
    model->loadNextStyle();
    // No frame has run since the change: a listening switcher is updated inside the model's call.
    EXPECT_EQ(Shown(follow), 2);
    EXPECT_EQ(Shown(fixed), 1);

    // A destroyed switcher is skipped by later posts.
    engine::Destroy(follow[0]->transform().parent()->gameObject());
    // The pointers in follow lead to the destroyed block's children, so they are not read from
    // here on.
    Frames(1);
    model->loadNextStyle();
    Frames(1);
    // A switcher created again applies the current style.
    SceneObject* again[3];
    Switcher(false, again);
    Frames(1);
    // The style went from 2 round to 0 before this switcher was made; it shows 0 without
    // listening, because it reads the model at its start.
    EXPECT_EQ(Shown(again), 0);
}

TEST_F(StyleTest, ASwitcherWithoutAnObjectForTheStyleSaysSoAndTheFrameGoesOn) {
    SceneObject* looks[3];
    Switcher(true, looks);
    Frames(1);
    // The post reaches the switcher inside the setter; the error names the object and the style.
    try {
        model->SwitchStyle(3);
        // Reached only when SwitchStyle returns normally; without it a missing error would let the
        // test pass.
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& err) {
        EXPECT_NE(std::string(err.what()).find("\"Block\" has no object for style 3"), std::string::npos) << err.what();
    }
    // After the error no look is left on, not even style 0, which was shown before.
    for (auto* l : looks) EXPECT_FALSE(l->activeSelf());
}

TEST_F(StyleTest, LookTemplatesShowOneMaterialPerStyle) {
    SceneObject& look = engine::Instantiate(engine::Resources::Load<engine::Template>("Items/Looks/ExplosiveLook"));
    Frames(1);
    std::set<std::string> colours;
    for (int style = 0; style < 3; ++style) {
        model->SwitchStyle(style);
        int active = 0;
        for (int i = 0; i < look.transform().childCount(); ++i) {
            SceneObject& c = look.transform().GetChild(i).gameObject();
            if (!c.activeSelf()) continue;
            ++active;
            EXPECT_EQ(c.name(), "Style" + std::to_string(style));
            auto* mr = c.GetComponent<engine::MeshRenderer>();
            ASSERT_NE(mr, nullptr);
            const auto col = mr->sharedMaterial()->color;
            colours.insert(std::to_string(col.r) + "," + std::to_string(col.g) + "," + std::to_string(col.b));
        }
        EXPECT_EQ(active, 1);
    }
    // Colours are compared by value, so two styles with separate materials of the same colour
    // would leave fewer than three entries and fail.
    EXPECT_EQ(colours.size(), 3u);
}

TEST_F(StyleTest, MovingPlatformCarriesABallBackAndForth) {
    SceneObject& platform = engine::Instantiate(engine::Resources::Load<engine::Template>("Items/MovingPlatform"));
    SceneObject& ball = SceneObject::Create("Ball");
    ball.transform().SetPosition({0, 0.71f, 0});
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::SphereCollider>();
    auto* mover = platform.GetComponent<Framework::Components::PositionPingPongChanger>();
    ASSERT_NE(mover, nullptr);
    // All four extremes start at 0, the starting x of platform and ball, so something that never
    // moves fails the range checks below.
    float lo = 0, hi = 0, ballLo = 0, ballHi = 0;
    for (int i = 0; i < 330; ++i) {  // one round trip and a half; a ball left on it long enough rolls off
        Frames(1);
        const glm::vec3 p = platform.transform().position();
        lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        ballLo = std::min(ballLo, ball.transform().position().x), ballHi = std::max(ballHi, ball.transform().position().x);
        EXPECT_NEAR(p.y, 0, 1e-3f);
        // An assertion, so that the loop ends at the first bad frame and its number is the one
        // reported.
        ASSERT_GT(ball.transform().position().y, 0.5f) << "the ball fell off or through at frame " << i;
    }
    EXPECT_NEAR(lo, -2, 0.1f);
    EXPECT_NEAR(hi, 2, 0.1f);
    // A ball rolls on it, so friction carries it only a share of the way, both ways.
    EXPECT_LT(ballLo, -0.3f);
    EXPECT_GT(ballHi, 0.3f);
}

TEST_F(StyleTest, TurningBeamTurnsSlowlyInTheScreenPlane) {
    SceneObject& beam = engine::Instantiate(engine::Resources::Load<engine::Template>("Items/TurningBeam"));
    Frames(60 * 10);
    // The angle of the beam's own right axis in the x-y plane. Ten seconds give 10 degrees, one
    // degree a second, and the absolute value accepts either direction.
    const float angle = glm::degrees(std::atan2(beam.transform().right().y, beam.transform().right().x));
    EXPECT_NEAR(std::abs(angle), 10, 0.2f);
    // Forward still points along z, so the turn was about the z axis alone.
    EXPECT_NEAR(beam.transform().forward().z, 1, 1e-4f);
    EXPECT_TRUE(beam.GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(StyleTest, ABeamOutlivingItsTickLoopLeavesItAlone) {
    SceneObject& beam = engine::Instantiate(engine::Resources::Load<engine::Template>("Items/TurningBeam"));
    Frames(1);
    // The handle turns false once its object is destroyed, which a plain reference could not tell.
    engine::Ref<SceneObject> handle(&beam);
    engine::Log::ClearCaptured();
    // A scene torn down may take the tick loop's object before the beam's.
    engine::Destroy(root->Resolve<UpdateManager>()->gameObject());
    Frames(1);
    // Read after the tick loop's object is gone, so the 30 frames that follow must leave the
    // rotation exactly equal, not just close.
    const glm::quat still = beam.transform().rotation();
    Frames(30);
    EXPECT_EQ(beam.transform().rotation(), still);  // nothing turns it any more
    engine::Destroy(beam);
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(engine::Log::Contains("", engine::LogLevel::Warning));
}

TEST_F(StyleTest, EveryLevelItemShowsItsStyleAndOnlyColliderlessLooks) {
    for (const char* item : {"Items/StrongBlock", "Items/DestroyableBlock", "Items/TntBlock", "Items/Star",
                             "Items/MovingPlatform", "Items/TurningBeam", "Items/Backdrop"}) {
        SCOPED_TRACE(item);
        SceneObject& o = engine::Instantiate(engine::Resources::Load<engine::Template>(item));
        Frames(1);
        auto switchers = o.GetComponentsInChildren<StyleSwitcher>(true);
        ASSERT_EQ(switchers.size(), 1u);
        // Taps and contacts belong to the item's own object: its looks carry no collider.
        for (auto* c : o.GetComponentsInChildren<engine::Collider>(true))
            EXPECT_EQ(&c->gameObject(), &o) << c->gameObject().Path();
        std::set<const engine::Material*> seen;
        // Starting from style 0, the order 1, 2, 0 makes each call a real change and ends on 0
        // again, ready for the next item.
        for (int style : {1, 2, 0}) {
            model->SwitchStyle(style);
            int shown = 0;
            for (auto& look : switchers[0]->styleArray) {
                if (!look->activeInHierarchy()) continue;
                ++shown;
                seen.insert(look->GetComponent<engine::MeshRenderer>()->sharedMaterial().get());
            }
            EXPECT_EQ(shown, 1) << "style " << style;
        }
        // Materials are told apart by address here, so each style needs a material object of its
        // own.
        EXPECT_EQ(seen.size(), 3u);
        engine::Destroy(o);
        Frames(1);
    }
}

TEST(Tuthand, ShownOnTheFirstRunOnlyAndRemembered) {
    RegisterGameComponents();
    engine::MemorySettingsStore store;
    // The store is declared outside the loop and outlives each engine, so what one run writes the
    // next run reads, as between two starts of the game.
    engine::SettingsStore::Scope scope(store);
    for (int run = 0; run < 3; ++run) {
        engine::Engine e;
        SceneObject& hand = SceneObject::Create("Hand");
        hand.AddComponent<TMP_Tuthand>();
        EXPECT_TRUE(hand.activeSelf());  // nothing happens before its first frame step
        e.RunFrames(1, 1.0 / 60);
        // Run 0 finds nothing stored, keeps the hand and writes 1; runs 1 and 2 read that 1 and
        // hide it.
        EXPECT_EQ(hand.activeSelf(), run == 0) << "run " << run;
        EXPECT_EQ(store.GetInt("TuthandActive"), 1);
    }
    // Any other stored value counts as not shown yet.
    store.SetInt("TuthandActive", 2);
    engine::Engine e;
    SceneObject& hand = SceneObject::Create("Hand");
    hand.AddComponent<TMP_Tuthand>();
    e.RunFrames(1, 1.0 / 60);
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_EQ(store.GetInt("TuthandActive"), 1);
}

}  // namespace
