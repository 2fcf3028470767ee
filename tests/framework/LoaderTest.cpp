/*
 * Checks the scene loaders against the loading view, the log and the time scale, together with the
 * container wiring they rely on. The tests run on LoadingFixture, which loads the "Loading" scene
 * and activates a composition root. A loader made by AddLoader has its fields injected during one
 * frame, so StartLoad must come after that. A HideProbe on the view's object counts shows and
 * hides and reads the log at the moment of hiding, which reveals whether the hide or the end line
 * came first.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/Controllers/Loader/ControllerAsyncLoader.h"
#include "framework/Controllers/Loader/ControllerLoader.h"
#include "framework/Controllers/Loader/LoaderLog.h"
#include "framework/Views/PercentFillingValueView.h"
#include "tests/framework/LoadingFixture.h"

using Framework::Controllers::Loader::ControllerAsyncLoader;
using Framework::Controllers::Loader::ControllerLoader;
using Framework::Controllers::Loader::kLoadEnded;
using Framework::Controllers::Loader::kLoadStarted;
using Framework::Interfaces::ISceneLoader;
using Framework::Views::PercentFillingValueView;
using ::testing::ElementsAre;

namespace loading_test {

// Notes, when the loading view is hidden, whether the end line was already written.
struct HideProbe : engine::Behaviour {
    int shown = 0;
    int hidden = 0;
    // Stays -1 until the first hide; 0 then means the view went away before the end line, 1 means
    // after it.
    int endLinesWhenHidden = -1;
    long hiddenInFrame = -1;
    void OnEnable() override { ++shown; }
    void OnDisable() override {
        ++hidden;
        endLinesWhenHidden = engine::Log::Count(kLoadEnded);
        hiddenInFrame = engine::Time::frameCount();
    }
};

}  // namespace loading_test

namespace {

using namespace loading_test;

struct LoaderTest : LoadingFixture {
    // Adds the probe on the first call and returns the same one afterwards. Call it before
    // StartLoad, or the probe misses the show it should count.
    HideProbe& probe() {
        if (!probe_) probe_ = &viewObject().AddComponent<HideProbe>();
        return *probe_;
    }
    template <class L>
    L& AddLoader() {
        L& l = engine::SceneObject::Create(typeid(L).name()).AddComponent<L>();
        e.RunFrames(1);  // its before-first-frame hook injects it
        return l;
    }
    HideProbe* probe_ = nullptr;
};

TEST_F(LoaderTest, TheRootCallsTheBindingHooksInItsOwnOrderAndInitBeforeTheFirstFrame) {
    // No frame has run yet, so these seven entries were written while the fixture was being built;
    // Init becomes the eighth.
    EXPECT_THAT(root->calls, ElementsAre("BindConfigs", "BindComponents", "BindView", "BindManagers", "BindModels",
                                         "BindControllers", "BindCommands"));
    e.RunFrames(1);
    EXPECT_EQ(root->calls.back(), "Init");
    EXPECT_EQ(root->calls.size(), 8u);
}

TEST_F(LoaderTest, ComponentsInjectedThroughTheBaseHookGetTheirOwnPerInjectionObjects) {
    auto& a = engine::SceneObject::Create("A").AddComponent<CounterUser>();
    auto& b = engine::SceneObject::Create("B").AddComponent<CounterUser>();
    e.RunFrames(1);
    ASSERT_NE(a.counter, nullptr);
    ASSERT_NE(b.counter, nullptr);
    // Counter is bound as transient, so each component gets its own: writing 3 through a leaves b
    // at 0. Shared is bound as single.
    EXPECT_NE(a.counter, b.counter);
    a.counter->restarts = 3;
    EXPECT_EQ(b.counter->restarts, 0);
    EXPECT_EQ(a.shared, b.shared);
    EXPECT_EQ(a.shared, root->Resolve<Shared>());
    // Two injections and a Resolve still ran Init only once.
    EXPECT_EQ(a.shared->inits, 1);
}

TEST_F(LoaderTest, TheImmediateLoaderShowsNoViewAndLeavesTheTimeScale) {
    probe();
    // A scale of 0.5 is neither paused nor normal, so a loader that set it to 0 or 1 and left it
    // there would be noticed.
    engine::Time::SetTimeScale(0.5);
    root->Resolve<ISceneLoader>()->StartLoad("Level", engine::LoadSceneMode::Additive);
    // Both lines are present without running a frame: the load finishes inside the call.
    EXPECT_THAT(Lines(), ElementsAre(kLoadStarted, kLoadEnded));
    EXPECT_TRUE(loaded("Level"));
    // Additive mode keeps the scene that was already open.
    EXPECT_TRUE(loaded("Loading"));
    EXPECT_EQ(engine::Time::timeScale(), 0.5);
    EXPECT_EQ(probe().shown, 0);
    EXPECT_FALSE(viewObject().activeSelf());
}

TEST_F(LoaderTest, TheControllerLoaderIsInjectedByItsOwnTypeAndShowsTheViewAroundTheLoad) {
    auto& loader = AddLoader<ControllerLoader>();
    ASSERT_EQ(loader.loadingView.get(), view);
    probe();
    engine::Time::SetTimeScale(0.5);
    loader.StartLoad("Level", engine::LoadSceneMode::Additive);
    EXPECT_EQ(probe().shown, 1);
    // The view was shown and hidden again before StartLoad returned, as no frame runs in between.
    EXPECT_EQ(probe().hidden, 1);
    EXPECT_EQ(probe().endLinesWhenHidden, 0);  // hidden first, then the end line
    EXPECT_THAT(Lines(), ElementsAre(kLoadStarted, kLoadEnded));
    // The scale ends at 1, not at the 0.5 it had before the call.
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_TRUE(loaded("Level"));
    EXPECT_EQ(loader.nameOfTheLoadedScene, "Level");
    EXPECT_EQ(loader.loadSceneMode, engine::LoadSceneMode::Additive);
    loader.Dispose();
    EXPECT_EQ(loader.loadingView, nullptr);
}

TEST_F(LoaderTest, TheAsyncLoaderFeedsProgressEveryFrameAndHidesTheViewRightAfterTheEndLine) {
    auto& loader = AddLoader<ControllerAsyncLoader>();
    ASSERT_EQ(loader.loadingView.get(), view);
    ASSERT_EQ(loader.loadingProgressListener.get(), static_cast<Framework::Interfaces::ILoadingProgressListener*>(view));
    probe();
    loader.StartLoad("Level", engine::LoadSceneMode::Additive);
    EXPECT_TRUE(viewObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0);  // paused only inside the call
    struct Seen {
        std::string percent;
        float fill;
        float slider;
        bool levelLoaded;
        bool shown;
    };
    // Step 0 is taken right after StartLoad, before any frame; step i is the state after i frames.
    std::vector<Seen> seen{{percent(), fill(), slider(), loaded("Level"), viewObject().activeSelf()}};
    long doneFrame = -1;
    for (int i = 0; i < 5; ++i) {
        e.RunFrames(1);
        // Keeps only the first frame after which the scene is found.
        if (doneFrame < 0 && loaded("Level")) doneFrame = engine::Time::frameCount();
        seen.push_back({percent(), fill(), slider(), loaded("Level"), viewObject().activeSelf()});
    }
    // The engine's progress goes 0 → 0.45 → 0.9 → done at the ends of frames; each step shows it
    // divided by 0.9: 0.45 is half, 0.9 is full.
    const std::vector<std::string> percents{"0%", "0%", "50%", "100%", "100%", "100%"};
    const std::vector<float> fills{0, 0, 0.5f, 1, 1, 1};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(seen[i].percent, percents[i]);
        EXPECT_FLOAT_EQ(seen[i].fill, fills[i]);
        // The slider shows ten times the fill, so half progress reads 5.
        EXPECT_FLOAT_EQ(seen[i].slider, fills[i] * 10);
    }
    // Fails here if the level never loaded and doneFrame is still -1.
    ASSERT_GT(doneFrame, 0);
    EXPECT_TRUE(seen[3].shown);
    // The load completes at the end of the third frame, after that frame's routine step, so the
    // full view is still visible beside the loaded level.
    EXPECT_TRUE(seen[3].levelLoaded);
    // The first routine step after the load finished writes the end line and hides the view.
    EXPECT_FALSE(seen[4].shown);
    EXPECT_EQ(probe().hidden, 1);
    EXPECT_EQ(probe().hiddenInFrame, doneFrame + 1);
    // The order is the reverse of ControllerLoader's: the end line is already in the log when the
    // view hides.
    EXPECT_EQ(probe().endLinesWhenHidden, 1);
    EXPECT_THAT(Lines(), ElementsAre(kLoadStarted, kLoadEnded));
}

TEST_F(LoaderTest, EveryValueViewShowsTheValueItIsGiven) {
    const struct {
        float value;
        // Percentages round to the nearest whole number: 0.994 gives 99% and 0.995 gives 100%, so
        // full can be shown slightly before the end.
        const char* percent;
    } cases[] = {{0, "0%"}, {0.456f, "46%"}, {0.5f, "50%"}, {0.994f, "99%"}, {0.995f, "100%"}, {1, "100%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        view->SetLoadingProgress(c.value);
        EXPECT_EQ(percent(), c.percent);
        // Only the text is rounded; fill and slider keep the exact value, so 0.456 reads 46% but
        // fills 0.456.
        EXPECT_FLOAT_EQ(fill(), c.value);
        EXPECT_FLOAT_EQ(slider(), c.value * 10);
        EXPECT_EQ(PercentFillingValueView::Format(c.value), c.percent);
    }
}

TEST_F(LoaderTest, TheViewShowsAndHidesItsOwnObject) {
    // Load and Unload switch the view's own object at once, with no loader or frame needed.
    view->Load();
    EXPECT_TRUE(viewObject().activeSelf());
    view->Unload();
    EXPECT_FALSE(viewObject().activeSelf());
}

}  // namespace
