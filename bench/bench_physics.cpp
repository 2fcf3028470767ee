// 200 boxes falling onto a floor for 500 fixed steps: through the engine (components, transform
// write-back, contact tracking and hooks) against the same world built on Bullet directly. Prints
// the engine's cost over raw Bullet as a ratio, and the allocations of a settled step.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support/Alloc.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kBoxes = 200;
constexpr int kSteps = 500;
constexpr double kStep = 0.02;

// A loose grid of boxes, 5 x 5 a layer, 8 layers, slightly offset so that they tumble.
btVector3 Start(int i) {
    const int layer = i / 25, cell = i % 25;
    return btVector3((cell % 5) * 1.3 - 2.6 + 0.1 * layer, 1.0 + layer * 1.3, (cell / 5) * 1.3 - 2.6 + 0.05 * (cell % 3));
}

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(20, 0.5, 20)};
    btBoxShape boxShape{btVector3(0.5, 0.5, 0.5)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawWorld() {
        world.setGravity(btVector3(0, -9.81, 0));
        // sqrt(0.6) each: the product is the engine's default 0.6 (averaged there).
        const btScalar friction = std::sqrt(0.6);
        btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, &floorShape);
        floorInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5, 0));
        bodies.push_back(std::make_unique<btRigidBody>(floorInfo));
        bodies.back()->setFriction(friction);
        world.addRigidBody(bodies.back().get());
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kBoxes; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            info.m_startWorldTransform.setOrigin(Start(i));
            info.m_angularDamping = 1 - std::pow(1 + 0.05 * kStep, -1 / kStep);  // the engine's default angular drag
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setFriction(friction);
            bodies.back()->setSleepingThresholds(engine::PhysicsWorld::kSleepLinear, engine::PhysicsWorld::kSleepAngular);
            world.addRigidBody(bodies.back().get());
        }
    }
    ~RawWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void Step() { world.stepSimulation(kStep, 0); }
    double MeanHeight() const {
        double y = 0;
        for (size_t i = 1; i < bodies.size(); ++i) y += bodies[i]->getWorldTransform().getOrigin().y();
        return y / kBoxes;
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

    EngineWorld() {
        using namespace engine;
        SceneObject& floor = SceneObject::Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {40, 1, 40};
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject& b = SceneObject::Create("Box");
            const btVector3 p = Start(i);
            b.transform().SetPosition({static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())});
            b.AddComponent<Rigidbody>();
            b.AddComponent<BoxCollider>();
            b.AddComponent<ContactCounter>();
            boxes.push_back(&b);
        }
        e.Frame(0);  // creation and before-first-frame hooks, no physics step yet
    }
    void Step() { e.Frame(kStep); }  // one frame, one fixed step
    double MeanHeight() const {
        double y = 0;
        for (auto* b : boxes) y += b->transform().position().y;
        return y / kBoxes;
    }
};

std::map<std::string, double> g_seconds;  // fastest round of 500 steps
std::map<std::string, double> g_height;

template <class World>
void Run(benchmark::State& state, const char* name) {
    double height = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) w->Step();
        state.PauseTiming();
        height = w->MeanHeight();
        w.reset();
        state.ResumeTiming();
    }
    g_height[name] = height;
}

void BM_RawBullet(benchmark::State& state) { Run<RawWorld>(state, "raw"); }
void BM_Engine(benchmark::State& state) { Run<EngineWorld>(state, "engine"); }
// Several rounds each; the fastest round of each counts, which keeps other load on the machine
// out of the ratio.
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_Engine)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(false);

class Recording final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const double s = r.GetAdjustedRealTime() / 1e3;  // ms -> s
            auto [it, fresh] = g_seconds.emplace(r.run_name.function_name, s);
            if (!fresh) it->second = std::min(it->second, s);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Allocations of settled steps, once the scene has come to rest.
double SteadyAllocationsPerStep() {
    EngineWorld w;
    for (int s = 0; s < kSteps; ++s) w.Step();
    const std::size_t before = bench::AllocationCount();
    for (int s = 0; s < 100; ++s) w.Step();
    return static_cast<double>(bench::AllocationCount() - before) / 100;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    Recording reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = g_seconds["BM_RawBullet"], eng = g_seconds["BM_Engine"];
    if (raw > 0 && eng > 0) {
        std::printf("\n%d boxes, %d steps: raw Bullet %.1f ms, engine %.1f ms; engine / raw = %.3f (layer cost %+.1f%%)\n",
                    kBoxes, kSteps, raw * 1e3, eng * 1e3, eng / raw, (eng / raw - 1) * 100);
        std::printf("mean box height after the run: raw %.3f, engine %.3f\n", g_height["raw"], g_height["engine"]);
    }
    std::printf("allocations per settled engine step: %.2f\n", SteadyAllocationsPerStep());
    benchmark::Shutdown();
    return 0;
}
