// Boxes through the engine (components, transform write-back, contact tracking and hooks) against
// the same world built on Bullet directly, set up as Bullet means it (the floor a static body,
// asleep; boxes refreshed for what moves). Each figure a ratio of CPU times (medians of
// interleaved repetitions) or a count, printed with its goal:
// - 200 boxes falling onto a floor, 500 steps;
// - 5,000 boxes: the step that adds them to the world, and steps of them falling and tumbling;
// - every body asleep, 10 and 100 boxes apart on the floor: one step;
// - heap allocations per settled step at 200 and 5,000 boxes;
// - tearing down a scene of N objects (each a box with a body, a collider and a renderer), time
//   per object at N = 10,000 over N = 1,000.
// Counts that miss fail the run (exit 1); timing ratios only under --strict.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support/Alloc.h"
#include "bench/bench_support/RatioReport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr double kStep = 0.02;
constexpr int kFewSteps = 500;  // of 200 boxes
constexpr int kMany = 5000;
constexpr int kManySteps = 20;  // of 5,000 boxes, after the one that adds them

// A loose grid of boxes, 5 x 5 a layer (or wider for many), slightly offset so that they tumble.
btVector3 Start(int i, int count) {
    const int side = count > 400 ? 20 : 5;
    const int perLayer = side * side;
    const int layer = i / perLayer, cell = i % perLayer;
    const double half = (side - 1) * 1.3 / 2;
    return btVector3((cell % side) * 1.3 - half + 0.1 * (layer % 3), 1.0 + layer * 1.3,
                     (cell / side) * 1.3 - half + 0.05 * (cell % 3));
}

// Boxes apart on the floor in a square, each resting on it alone.
btVector3 Apart(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const double gap = count > 1000 ? 1.5 : 3.0;
    const double half = (side - 1) * gap / 2;
    return btVector3((i % side) * gap - half, 0.5, (i / side) * gap - half);
}

btScalar AngularDamping() { return 1 - std::pow(1 + 0.05 * kStep, -1 / kStep); }  // the engine's default

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(60, 0.5, 60)};
    btBoxShape boxShape{btVector3(0.5, 0.5, 0.5)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // The boxes made, not yet in the world (see AddAll).
    RawWorld(int count, bool apart) {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81, 0));
        // sqrt(0.6) each: the product is the engine's default 0.6 (averaged there).
        const btScalar friction = std::sqrt(0.6);
        btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, &floorShape);
        floorInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5, 0));
        bodies.push_back(std::make_unique<btRigidBody>(floorInfo));
        bodies.back()->setFriction(friction);
        world.addRigidBody(bodies.back().get());  // static: Bullet puts it to sleep
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            info.m_startWorldTransform.setOrigin(apart ? Apart(i, count) : Start(i, count));
            info.m_angularDamping = AngularDamping();
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setFriction(friction);
            bodies.back()->setSleepingThresholds(engine::PhysicsWorld::kSleepLinear, engine::PhysicsWorld::kSleepAngular);
        }
    }
    ~RawWorld() {
        for (auto& b : bodies)
            if (b->getBroadphaseHandle()) world.removeRigidBody(b.get());
    }
    void AddAll() {
        for (size_t i = 1; i < bodies.size(); ++i) world.addRigidBody(bodies[i].get());
    }
    void Step() { world.stepSimulation(kStep, 0); }
    bool AllAsleep() const {
        for (size_t i = 1; i < bodies.size(); ++i)
            if (bodies[i]->isActive()) return false;
        return true;
    }
};

// What a game component listening for contacts costs.
class ContactCounter final : public engine::Behaviour {
  public:
    int enters = 0;

  protected:
    void OnCollisionEnter(const engine::Collision&) override { ++enters; }
    void OnCollisionExit(const engine::Collision&) override { --enters; }
};

struct EngineWorld {
    engine::Engine e;
    std::vector<engine::SceneObject*> boxes;

    // The boxes made as scene objects; they enter the physics world in the first step.
    EngineWorld(int count, bool apart) {
        using namespace engine;
        SceneObject& floor = SceneObject::Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {120, 1, 120};
        for (int i = 0; i < count; ++i) {
            SceneObject& b = SceneObject::Create("Box");
            const btVector3 p = apart ? Apart(i, count) : Start(i, count);
            b.transform().SetPosition({static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())});
            b.AddComponent<Rigidbody>();
            b.AddComponent<BoxCollider>();
            b.AddComponent<ContactCounter>();
            boxes.push_back(&b);
        }
        e.Frame(0);  // creation and before-first-frame hooks, no physics step yet
    }
    void Step() { e.Frame(kStep); }  // one frame, one fixed step
    bool AllAsleep() const {
        for (auto* b : boxes)
            if (!b->GetComponent<engine::Rigidbody>()->IsSleeping()) return false;
        return true;
    }
};

// Out of line, so that a profiler can collect just what is timed.
[[gnu::noinline]] void Steps(RawWorld& w, int n) {
    for (int s = 0; s < n; ++s) w.Step();
}
[[gnu::noinline]] void Steps(EngineWorld& w, int n) {
    for (int s = 0; s < n; ++s) w.Step();
}
[[gnu::noinline]] void AddAndStep(RawWorld& w) {
    w.AddAll();
    w.Step();
}
[[gnu::noinline]] void AddAndStep(EngineWorld& w) { w.Step(); }

// 200 boxes falling, 500 steps from their first.
template <class World>
void Fall(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>(200, false);
        if constexpr (std::is_same_v<World, RawWorld>) w->AddAll();
        state.ResumeTiming();
        Steps(*w, kFewSteps);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

// 5,000 boxes: the step that adds them, or the steps after it.
template <class World, bool kAdding>
void Many(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>(kMany, false);
        if constexpr (kAdding) {
            state.ResumeTiming();
            AddAndStep(*w);
            state.PauseTiming();
        } else {
            AddAndStep(*w);
            Steps(*w, 2);
            state.ResumeTiming();
            Steps(*w, kManySteps);
            state.PauseTiming();
        }
        w.reset();
        state.ResumeTiming();
    }
}

// Every box asleep on the floor: one step.
template <class World>
void Asleep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World w(count, true);
    if constexpr (std::is_same_v<World, RawWorld>) w.AddAll();
    for (int s = 0; s < 1000 && !w.AllAsleep(); ++s) w.Step();
    if (!w.AllAsleep()) state.SkipWithError("the boxes did not fall asleep");
    for (auto _ : state) Steps(w, 1);
}

void BM_RawFall(benchmark::State& s) { Fall<RawWorld>(s); }
void BM_EngineFall(benchmark::State& s) { Fall<EngineWorld>(s); }
void BM_RawManyAdded(benchmark::State& s) { Many<RawWorld, true>(s); }
void BM_EngineManyAdded(benchmark::State& s) { Many<EngineWorld, true>(s); }
void BM_RawManyRunning(benchmark::State& s) { Many<RawWorld, false>(s); }
void BM_EngineManyRunning(benchmark::State& s) { Many<EngineWorld, false>(s); }
void BM_RawAsleep(benchmark::State& s) { Asleep<RawWorld>(s); }
void BM_EngineAsleep(benchmark::State& s) { Asleep<EngineWorld>(s); }

BENCHMARK(BM_RawFall)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EngineFall)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RawManyAdded)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EngineManyAdded)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawManyRunning)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EngineManyRunning)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawAsleep)->Arg(10)->Arg(100);
BENCHMARK(BM_EngineAsleep)->Arg(10)->Arg(100);

void EvictCaches() {
    static std::vector<unsigned char> sweep(64u << 20);
    for (size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<unsigned char>(sweep[i] + 1);
    benchmark::ClobberMemory();
}

[[gnu::noinline]] void TearDown(engine::Engine& e, engine::SceneObject& root) {
    Destroy(root);
    e.Frame(0);
}

// A scene of `count` boxes under one root, each with a body, a collider and a renderer, in the
// worlds; then the root destroyed and the frame that tears it down.
void BM_TearDown(benchmark::State& state) {
    using namespace engine;
    const int count = static_cast<int>(state.range(0));
    Engine e;
    const auto mesh = Mesh::Builtin(PrimitiveType::Cube);
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject& root = SceneObject::Create("Level");
        for (int i = 0; i < count; ++i) {
            SceneObject& b = SceneObject::Create("Box");
            b.transform().SetParent(&root.transform(), false);
            b.transform().SetPosition({static_cast<float>(i % 100) * 1.5f, static_cast<float>(i / 100) * 1.5f, 0});
            b.AddComponent<Rigidbody>().isKinematic = true;
            b.AddComponent<BoxCollider>();
            b.AddComponent<MeshFilter>().sharedMesh = mesh;
            b.AddComponent<MeshRenderer>();
        }
        e.Frame(kStep);  // in the physics world
        // Both sizes from cold caches, as a level torn down after play: just built, a thousand
        // objects would still sit in the cache and ten thousand would not.
        EvictCaches();
        state.ResumeTiming();
        TearDown(e, root);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TearDown)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Allocations of settled steps, once the scene has come to rest: 200 boxes fallen in a heap, or
// 5,000 side by side on the floor (a heap of them takes minutes to come to rest).
double SteadyAllocationsPerStep(int count, int settle) {
    EngineWorld w(count, count > 1000);
    for (int s = 0; s < settle; ++s) w.Step();
    const std::size_t before = bench::AllocationCount();
    constexpr int kCounted = 50;
    for (int s = 0; s < kCounted; ++s) w.Step();
    return static_cast<double>(bench::AllocationCount() - before) / kCounted;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    if (!bench::InitInterleaved(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::Goals goals;
    goals.Ratio("200 boxes falling, 500 steps: engine / raw Bullet",
                reporter.Ratio("BM_EngineFall/iterations:2", "BM_RawFall/iterations:2"), 1.15);
    goals.Ratio("5,000 boxes running: engine / raw Bullet",
                reporter.Ratio("BM_EngineManyRunning/iterations:1", "BM_RawManyRunning/iterations:1"), 1.15);
    goals.Ratio("5,000 boxes, the step that adds them: engine / raw Bullet",
                reporter.Ratio("BM_EngineManyAdded/iterations:1", "BM_RawManyAdded/iterations:1"), 1.5);
    goals.Ratio("10 bodies, all asleep: engine / raw Bullet", reporter.Ratio("BM_EngineAsleep/10", "BM_RawAsleep/10"), 1.2);
    goals.Ratio("100 bodies, all asleep: engine / raw Bullet", reporter.Ratio("BM_EngineAsleep/100", "BM_RawAsleep/100"), 1.2);
    // Per object: the 10,000 run's time is ten times as many objects.
    const double tear = reporter.Ratio("BM_TearDown/10000/iterations:3", "BM_TearDown/1000/iterations:3");
    goals.Ratio("tear-down, time per object at 10,000 objects / at 1,000", tear < 0 ? -1 : tear / 10, 1.5);
    goals.Count("heap allocations per settled step, 200 boxes", SteadyAllocationsPerStep(200, 500), 0);
    goals.Count("heap allocations per settled step, 5,000 boxes", SteadyAllocationsPerStep(kMany, 200), 0);
    benchmark::Shutdown();
    return goals.ExitCode();
}
