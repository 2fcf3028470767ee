/*
 * Checks that an exception from a hook stays contained: the behaviour is disabled, one error is
 * logged and the engine goes on running frames. Fragile throws from the hook named in its static
 * throwIn, while BrokenRoot throws during container set-up, where the failure is read back from
 * ContainerRoots instead of the log.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerRoot.h"
#include "engine/di/ContainerRoots.h"

namespace {

using engine::Behaviour;

// Counts the hooks it gets; throws from the one it is told to.
class Fragile : public Behaviour {
  public:
    // Shared by all instances and kept between engines, so it is set before a component is added
    // and cleared before a healthy one is made.
    static inline std::string throwIn;
    int updates = 0, fixed = 0, lates = 0, disables = 0;

  protected:
    void Awake() override {
        if (throwIn == "Awake") throw std::runtime_error("no rigidbody to hold");
    }
    void Start() override {
        if (throwIn == "Start") throw std::runtime_error("no event manager");
    }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
    void LateUpdate() override { ++lates; }
    void OnDisable() override { ++disables; }
};

// Counts captured lines of error level only, so the same text at another level does not add to the
// result.
int ErrorLinesNaming(const std::string& what) {
    int n = 0;
    for (const auto& l : engine::Log::Captured())
        if (l.level == engine::LogLevel::Error && l.text.find(what) != std::string::npos) ++n;
    return n;
}

TEST(HookFailure, ABehaviourWhoseCreationOrStartHookThrewIsDisabledAndLoggedOnce) {
    for (const char* hook : {"Awake", "Start"}) {
        SCOPED_TRACE(hook);
        // Without this the second pass would also count the "is disabled" line of the first and
        // find two.
        engine::Log::ClearCaptured();
        engine::Engine e;
        Fragile::throwIn = hook;
        engine::SceneObject& holder = engine::SceneObject::Create("Level");
        engine::SceneObject& o = engine::SceneObject::Create("Hero");
        o.transform().SetParent(&holder.transform());
        Fragile& f = o.AddComponent<Fragile>();
        e.RunFrames(10);
        EXPECT_FALSE(f.enabled());
        EXPECT_EQ(f.updates + f.fixed + f.lates, 0);
        EXPECT_EQ(f.disables, std::string(hook) == "Start" ? 1 : 0);  // only an enabled one is disabled
        // The log names the object by its path from the parent down, hence "Level/Hero".
        EXPECT_EQ(ErrorLinesNaming(std::string(".") + hook + " on \"Level/Hero\""), 1);
        EXPECT_EQ(ErrorLinesNaming("is disabled"), 1);
        // Other objects run on.
        Fragile::throwIn.clear();
        Fragile& fine = engine::SceneObject::Create("Other").AddComponent<Fragile>();
        e.RunFrames(2);
        EXPECT_GT(fine.updates, 0);
    }
}

class BrokenRoot : public engine::di::ContainerRoot {
  protected:
    void SetupContainers() override {
        // A container is added before the throw so that there is something half made to discard.
        AddContainer();
        throw engine::Error("no binding for GameConfig");
    }
};

TEST(HookFailure, ARootWhoseSetUpThrewLeavesNoHalfMadeContainerAndRecordsWhy) {
    engine::Engine e;
    engine::SceneObject::Create("Context").AddComponent<BrokenRoot>();
    auto& roots = e.Module<engine::di::ContainerRoots>();
    ASSERT_EQ(roots.failures().size(), 1u);
    EXPECT_EQ(roots.failures()[0], "\"Context\": no binding for GameConfig");
    EXPECT_TRUE(roots.roots().empty());
    // Frames must still run with the failed root in the scene.
    e.RunFrames(2);
}

}  // namespace
