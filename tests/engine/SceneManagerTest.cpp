#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

// The first single load of a fresh engine: exactly that scene, active, reported once with no old
// scene; no default scene made on the way.
TEST(SceneManager, FirstSingleLoadMakesOnlyThatSceneActive) {
    Engine e{Engine::Options{.assets = TS_TEST_FIXTURES "/engine"}};
    int changes = 0;
    Scene* reportedOld = reinterpret_cast<Scene*>(1);
    SceneManager::Get().activeSceneChanged.Connect([&](Scene* old, Scene&) {
        ++changes;
        reportedOld = old;
    });
    Scene& one = SceneManager::Get().LoadNow("One", LoadSceneMode::Single);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(&SceneManager::GetActiveScene(), &one);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reportedOld, nullptr);
}
