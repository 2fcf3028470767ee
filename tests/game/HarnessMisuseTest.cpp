// The headless harness used the way the level verifier and quick tests do, beyond a player's
// pace: levels started again and again with no frame between, bodies added during play.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/HeadlessGame.h"
#include "game/Level/GameControlModel.h"

namespace {

TEST(HarnessMisuse, ALevelStartedTwiceWithNoFrameBetweenPlaysOn) {
    for (int level : {1, 3, 30}) {
        HeadlessGame g;
        g.StartLevel(level);
        g.StartLevel(level);
        g.Frames(2);
        g.StartLevel(level);
        g.control().Restart();
        g.StartLevel(level);
        g.Frames(30);
        ASSERT_NE(g.Level(), nullptr) << level;
    }
}

TEST(HarnessMisuse, ABodyAddedInPlayIsOutOfTheWorldAtOnceOnARestartInPlace) {
    HeadlessGame g;
    g.StartLevel(3);
    g.Frames(5);
    engine::SceneObject* level = g.Level();
    ASSERT_NE(level, nullptr);
    auto& world = g.engine().Module<engine::PhysicsWorld>();
    const int before = world.bodyCount();
    // A ball dropped into the level during play, inside the level's clone.
    engine::SceneObject& ball = engine::SceneObject::Create("Stray");
    ball.transform().SetParent(&level->transform());
    ball.transform().SetPosition(g.Item("Hero")->transform().position() + glm::vec3(0, 1.5f, 0));
    ball.AddComponent<engine::SphereCollider>();
    ball.AddComponent<engine::Rigidbody>();
    g.Frames(2);
    ASSERT_EQ(world.bodyCount(), before + 1);
    // Restarted from outside a frame, as the verifier does: the stray body is gone before the
    // restarted level takes a step, so it cannot hit the new bodies.
    g.control().Restart();
    EXPECT_EQ(world.bodyCount(), before);
    g.Frames(1);
    EXPECT_EQ(world.bodyCount(), before);
}

}  // namespace
