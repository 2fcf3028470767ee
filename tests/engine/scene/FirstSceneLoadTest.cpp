#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

// The first single load of a fresh engine (what the game does at start-up) has no active scene
// to replace; it used to make one while walking the scene list.
TEST(FirstSceneLoad, BecomesTheActiveSceneWithNoneBeforeIt) {
    Engine e({.assets = TS_TEST_FIXTURES "/scene"});
    Scene* oldSeen = reinterpret_cast<Scene*>(1);
    SceneManager::Get().activeSceneChanged.Connect([&](Scene* old, Scene&) { oldSeen = old; });
    Scene& s = SceneManager::Get().LoadNow("Start", LoadSceneMode::Single);
    EXPECT_EQ(&SceneManager::GetActiveScene(), &s);
    EXPECT_EQ(oldSeen, nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}
