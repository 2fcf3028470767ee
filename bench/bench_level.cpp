// Level 30 of the real game (main scene, composition root, level started through GameControlModel):
// - frames of the running level through the engine against the same bodies (shapes, masses, poses,
//   flags) stepped in raw Bullet with the same fixed steps, as a ratio;
// - the cost of starting the level (clear the old clone, clone the template, first frame), in fixed
//   physics steps of the same running level;
// - heap allocations per frame of the running level after its first second.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_support/Alloc.h"
#include "bench/bench_support/RatioReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/di/ContainerRoot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "game/GameComponents.h"
#include "game/Level/GameControlModel.h"
#include "framework/Components/SmoothRotation.h"

namespace {

constexpr int kLevel = 30;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kStep = engine::Time::kFixedStep;
constexpr int kSettleFrames = 60;  // the level's first second

// The game as the player starts it, with level 30 running past its first second.
struct Game {
    engine::MemorySettingsStore settings;
    engine::SettingsStore::Scope scope{settings};
    engine::Engine engine;
    GameControlModel* control = nullptr;

    Game() {
        RegisterGameComponents();
        engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        engine.RunFrames(1, kFrame);
        control = engine::FindObjectOfType<engine::di::ContainerRoot>()->Resolve<GameControlModel>();
        control->LoadLevel(kLevel);
        engine.RunFrames(kSettleFrames, kFrame);
    }
};

// A copy of the engine's Bullet world as it stands: every collision object with the same shape
// (shared, shapes are read-only here), pose, mass, inertia, factors, damping, flags, filter and
// activation state. Turning beams are driven as their SmoothRotation turns them (1 degree per second).
struct RawCopy {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    struct Driven {
        btRigidBody* body;
        btVector3 origin;
        btVector3 travel;
        double period;
        double baseAngle;   // radians about z
        double turnSpeed;   // radians per second
    };
    std::vector<Driven> driven;
    double elapsed = 0, accumulator = 0;

    explicit RawCopy(btDiscreteDynamicsWorld& from) {
        world.setGravity(from.getGravity());
        world.getSolverInfo() = from.getSolverInfo();
        auto& all = from.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject* src = all[i];
            const btBroadphaseProxy* proxy = src->getBroadphaseHandle();
            const int group = proxy ? proxy->m_collisionFilterGroup : 1;
            const int mask = proxy ? proxy->m_collisionFilterMask : -1;
            if (const btRigidBody* rb = btRigidBody::upcast(src)) {
                const btScalar mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, const_cast<btCollisionShape*>(rb->getCollisionShape()),
                                                              rb->getLocalInertia());
                info.m_startWorldTransform = rb->getWorldTransform();
                info.m_linearDamping = rb->getLinearDamping();
                info.m_angularDamping = rb->getAngularDamping();
                info.m_friction = rb->getFriction();
                info.m_restitution = rb->getRestitution();
                info.m_linearSleepingThreshold = rb->getLinearSleepingThreshold();
                info.m_angularSleepingThreshold = rb->getAngularSleepingThreshold();
                auto body = std::make_unique<btRigidBody>(info);
                body->setCollisionFlags(rb->getCollisionFlags());
                body->setFlags(rb->getFlags());
                body->setLinearFactor(rb->getLinearFactor());
                body->setAngularFactor(rb->getAngularFactor());
                body->setLinearVelocity(rb->getLinearVelocity());
                body->setAngularVelocity(rb->getAngularVelocity());
                world.addRigidBody(body.get(), group, mask);
                body->setGravity(rb->getGravity());
                body->forceActivationState(rb->getActivationState());
                body->setDeactivationTime(rb->getDeactivationTime());
                if (rb->isKinematicObject()) Drive(*body, *rb);
                objects.push_back(std::move(body));
            } else {
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(const_cast<btCollisionShape*>(src->getCollisionShape()));
                o->setWorldTransform(src->getWorldTransform());
                o->setCollisionFlags(src->getCollisionFlags());
                o->setFriction(src->getFriction());
                o->setRestitution(src->getRestitution());
                world.addCollisionObject(o.get(), group, mask);
                o->forceActivationState(src->getActivationState());
                objects.push_back(std::move(o));
            }
        }
    }
    ~RawCopy() {
        for (auto& o : objects) {
            if (auto* rb = btRigidBody::upcast(o.get())) world.removeRigidBody(rb);
            else world.removeCollisionObject(o.get());
        }
    }

    void Drive(btRigidBody& body, const btRigidBody& src) {
        auto* owner = static_cast<engine::Rigidbody*>(src.getUserPointer());
        auto* motion = owner ? owner->gameObject().GetComponent<Framework::Components::SmoothRotation>() : nullptr;
        if (!motion) return;
        const btTransform& t = src.getWorldTransform();
        btScalar yaw, pitch, roll;
        t.getBasis().getEulerZYX(yaw, pitch, roll);
        driven.push_back({&body, t.getOrigin(), btVector3(0, 0, 0), 0, yaw, motion->rotationVector.z * 3.14159265358979 / 180});
    }

    // One frame: the engine's accumulator, the beams' poses, one Bullet step per fixed step.
    void Frame(double dt) {
        accumulator += dt;
        while (accumulator >= kStep - 1e-9) {
            accumulator -= kStep;
            elapsed += kStep;
            for (const Driven& d : driven) {
                const double s = d.period > 0 ? 0.5 - 0.5 * std::cos(elapsed / d.period * 2 * 3.14159265358979) : 0;
                btTransform t;
                t.setOrigin(d.origin + d.travel * s);
                t.setRotation(btQuaternion(btVector3(0, 0, 1), d.baseAngle + d.turnSpeed * elapsed));
                d.body->setWorldTransform(t);
            }
            world.stepSimulation(kStep, 0);
        }
    }
};

void BM_EngineLevelFrame(benchmark::State& state) {
    Game g;
    for (auto _ : state) g.engine.Frame(kFrame);
}

void BM_RawBulletLevelFrame(benchmark::State& state) {
    Game g;
    RawCopy raw(g.engine.Module<engine::PhysicsWorld>().native());
    for (auto _ : state) raw.Frame(kFrame);
    benchmark::DoNotOptimize(raw.objects.front()->getWorldTransform());
}

// One frame of exactly one fixed step of the running level: the unit the start is measured in.
void BM_LevelFixedStep(benchmark::State& state) {
    Game g;
    for (auto _ : state) g.engine.Frame(kStep);
}

// Clear the running clone, clone the template again, run the first frame.
void BM_LevelStart(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        g.control->LoadLevel(kLevel);
        g.engine.Frame(kFrame);
    }
}

BENCHMARK(BM_EngineLevelFrame);
BENCHMARK(BM_RawBulletLevelFrame);
BENCHMARK(BM_LevelFixedStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMicrosecond);

// What the copy holds, and whether its dynamic bodies stay where the engine's do over ten seconds.
void DescribeCopy() {
    Game g;
    RawCopy raw(g.engine.Module<engine::PhysicsWorld>().native());
    int dynamic = 0;
    for (auto& o : raw.objects)
        if (auto* rb = btRigidBody::upcast(o.get()); rb && !rb->isStaticOrKinematicObject()) ++dynamic;
    for (int i = 0; i < 600; ++i) {
        g.engine.Frame(kFrame);
        raw.Frame(kFrame);
    }
    double drift = 0;
    auto& mine = g.engine.Module<engine::PhysicsWorld>().native().getCollisionObjectArray();
    for (int i = 0; i < mine.size(); ++i)
        drift = std::max(drift, static_cast<double>((mine[i]->getWorldTransform().getOrigin() -
                                                     raw.objects[static_cast<size_t>(i)]->getWorldTransform().getOrigin()).length()));
    std::printf("copied %zu collision objects (%d dynamic, %zu kinematic driven); largest position difference after 10 s: %.4f\n",
                raw.objects.size(), dynamic, raw.driven.size(), drift);
}

double AllocationsPerFrame(int frames) {
    Game g;
    const std::size_t before = bench::AllocationCount();
    for (int i = 0; i < frames; ++i) g.engine.Frame(kFrame);
    return static_cast<double>(bench::AllocationCount() - before) / frames;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    if (!bench::InitInterleaved(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double frame = reporter.Ratio("BM_EngineLevelFrame", "BM_RawBulletLevelFrame");
    if (frame >= 0) std::printf("level %d frame, engine / raw Bullet with the same bodies: %.2fx\n", kLevel, frame);
    const double start = reporter.Ratio("BM_LevelStart", "BM_LevelFixedStep");
    if (start >= 0) std::printf("level %d start (clear, clone, first frame): %.1f fixed physics steps of the level\n", kLevel, start);
    DescribeCopy();
    std::printf("heap allocations per frame of the running level after its first second: %.3f\n", AllocationsPerFrame(600));
    benchmark::Shutdown();
    return 0;
}
