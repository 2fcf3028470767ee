/*
 * Checks how showing a state and adding, unloading, reloading or changing scenes act on the loaded
 * scenes, the remembered scene name and the log. The manager under test is resolved from the
 * loading fixture's root. Log lines are compared in full and in order, so a test clears the
 * capture where an earlier call would add to it. Unloading takes frames, so tests run some before
 * they expect a scene to be gone.
 */
#include <gmock/gmock.h>

#include "framework/Controllers/Loader/LoaderLog.h"
#include "tests/framework/LoadingFixture.h"

using Framework::Controllers::Loader::kLoadEnded;
using Framework::Controllers::Loader::kLoadStarted;
using Framework::Managers::States::StateManager;
using ::testing::ElementsAre;

namespace {

struct StateManagerTest : loading_test::LoadingFixture {
    StateManagerTest() { states = root->Resolve<StateManager>(); }
    StateManager* states = nullptr;
};

TEST_F(StateManagerTest, ItsLoaderIsTheBoundImmediateLoader) {
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->loader.get(), root->Resolve<Framework::Interfaces::ISceneLoader>());
    EXPECT_FALSE(states->currentSceneName.has_value());
}

TEST_F(StateManagerTest, LoadStateShowsTheStateAndLeavesTheRestAsItWas) {
    engine::SceneObject* bar = engine::SceneObject::Find("Bar");
    ASSERT_NE(bar, nullptr);
    states->LoadState(*view);
    EXPECT_TRUE(viewObject().activeSelf());
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(StateManagerTest, AddSceneKeepsOrUnloadsTheCurrentContentScene) {
    EXPECT_FALSE(states->AdditionalScenesIsLoaded());
    states->AddScene("Level", false);
    e.RunFrames(1);
    EXPECT_TRUE(loaded("Level"));
    EXPECT_TRUE(states->AdditionalScenesIsLoaded());
    EXPECT_THAT(Lines(), ElementsAre("ADDSCENELevel", kLoadStarted, kLoadEnded));

    engine::Log::ClearCaptured();
    states->AddScene("Empty", true);
    // The unload is started before the new load, and nothing waits for it.
    EXPECT_THAT(Lines(), ElementsAre("ADDSCENEEmpty", "UNLOADLevel", kLoadStarted, kLoadEnded));
    EXPECT_TRUE(loaded("Level"));
    // Unloading ends only in later frames, which is why Level still counted as loaded right after
    // the call.
    e.RunFrames(3);
    EXPECT_FALSE(loaded("Level"));
    EXPECT_TRUE(loaded("Empty"));
    EXPECT_TRUE(loaded("Loading"));
    EXPECT_EQ(states->currentSceneName, "Empty");
}

TEST_F(StateManagerTest, UnloadAndReloadWorkOnTheCurrentSceneName) {
    states->AddScene("Level", false);
    engine::Log::ClearCaptured();
    states->UnloadCurrentScene();
    EXPECT_THAT(Lines(), ElementsAre("UNLOADLevel"));
    e.RunFrames(3);
    EXPECT_FALSE(loaded("Level"));
    EXPECT_EQ(states->currentSceneName, "Level");  // kept

    // Level is still the remembered name though its scene is gone, so false avoids asking for its
    // unload again.
    states->AddScene("Empty", false);
    engine::Log::ClearCaptured();
    states->ReloadCurrentScene();
    // A reload acts like AddScene on the remembered name with unloading on, hence the same order
    // of lines.
    EXPECT_THAT(Lines(), ElementsAre("ADDSCENEEmpty", "UNLOADEmpty", kLoadStarted, kLoadEnded));
    e.RunFrames(3);
    // The reload ran beside the unload: one "Empty" is left.
    int empties = 0;
    // Counts the copies, because a check that Empty is loaded would also pass with two of them.
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) empties += engine::SceneManager::GetSceneAt(i).name() == "Empty";
    EXPECT_EQ(empties, 1);
}

TEST_F(StateManagerTest, AReloadWithoutACurrentSceneOnlyLogsAndPassesNoNameOn) {
    EXPECT_THROW(states->ReloadCurrentScene(), engine::Error);  // the engine reports the missing scene
    // Nothing follows ADDSCENE because there is no name, and kLoadEnded is missing because the
    // exception leaves the load first.
    EXPECT_THAT(Lines(), ElementsAre("ADDSCENE", kLoadStarted));
}

TEST_F(StateManagerTest, ChangeSceneReplacesEverySceneAndLogsNothingOfItsOwn) {
    e.RunFrames(1);
    states->ChangeScene("Empty");
    // There is no ADDSCENE or UNLOAD line here, only the pair written around the load itself.
    EXPECT_THAT(Lines(), ElementsAre(kLoadStarted, kLoadEnded));
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_TRUE(loaded("Empty"));
    EXPECT_FALSE(loaded("Loading"));
}

}  // namespace
