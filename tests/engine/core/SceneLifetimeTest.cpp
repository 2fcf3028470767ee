/*
 * Loads scenes in Single mode and checks what becomes of the scenes and objects that were there
 * before. One test watches the active-scene signal during the first load; the other replaces a
 * scene while a destruction request for one of its objects is still waiting.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

engine::Engine::Options Fixtures() { return {.assets = TS_TEST_FIXTURES "/core"}; }

TEST(SceneLifetime, TheFirstSingleLoadOfAFreshEngineMakesOneActiveScene) {
    engine::Engine e(Fixtures());
    // A marker that is never dereferenced. It tells a handler that was given null from a handler
    // that never ran, which would leave the 1 in place.
    engine::Scene* old = reinterpret_cast<engine::Scene*>(1);
    engine::SceneManager::Get().activeSceneChanged.Connect([&](engine::Scene* o, engine::Scene&) { old = o; });
    engine::Scene& s = engine::SceneManager::Get().LoadNow("Small", engine::LoadSceneMode::Single);
    EXPECT_EQ(&e.activeScene(), &s);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);  // no stray "Untitled" scene beside it
    EXPECT_EQ(old, nullptr);
}

TEST(SceneLifetime, AnObjectWhoseDestructionWasRequestedAndThatGoesWithItsSceneFirstIsSkipped) {
    engine::Engine e(Fixtures());
    engine::SceneManager::Get().LoadNow("Small", engine::LoadSceneMode::Single);
    engine::SceneObject& thing = *engine::SceneObject::Find("Thing");
    engine::SceneObject& child = engine::SceneObject::Create("Child");
    child.transform().SetParent(&thing.transform());
    engine::Destroy(child);
    // The scene goes before the end of a frame carries the request out.
    engine::SceneManager::Get().LoadNow("Small", engine::LoadSceneMode::Single);
    e.RunFrames(1);
    // This is the Thing of the second load. The frame before it had to pass over the request for
    // Child, which went with the first scene.
    EXPECT_NE(engine::SceneObject::Find("Thing"), nullptr);
}

}  // namespace
