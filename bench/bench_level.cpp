// Level 30 of the real game (main scene, composition root, level started as the game starts one),
// each case a ratio against a baseline measured side by side in this run:
// - a frame of the running level through the engine / the same bodies (shapes, masses, poses,
//   flags) stepped in raw Bullet with the same fixed steps;
// - restarting the level as the in-game bar's restart button does (pressed inside a frame, as a
//   tap lands; the clone in play goes back to the level's pool, the one waiting there comes in;
//   that frame and the restarted level's first), in fixed physics steps of the same running level;
//   beside it the first level start of a game (templates not yet parsed, physics world not yet
//   made);
// - an event posted to 100 listeners / direct calls on the same 100 listener objects;
// - heap allocations (malloc, calloc, realloc, aligned and plain new) per frame of the running
//   level, and per frame right after a tap;
// - Bullet's contact pools (resident memory of ours and of Bullet's default) and the resident
//   memory of the process.
// Exits non-zero when a running frame allocates.
#include <benchmark/benchmark.h>

#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support/Alloc.h"
#include "bench/bench_support/RatioReport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/di/ContainerRoot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Components/SmoothRotation.h"
#include "framework/Managers/Event/EventManager.h"
#include "game/Controllers/GameProcessUIController.h"
#include "game/HeadlessGame.h"
#include "game/Hints/HintView.h"
#include "game/Level/Hero.h"

namespace {

constexpr int kLevel = 30;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kStep = engine::Time::kFixedStep;
constexpr int kSettleFrames = 60;  // the level's first second
constexpr int kListeners = 100;
constexpr int kIdleFrames = 600;  // ten seconds: everything that can sleep sleeps

using Framework::Managers::Event::EventKind;
using Framework::Managers::Event::EventManager;
using Framework::Managers::Event::IEventListener;

// The game as the player starts it, with level 30 running past its first second.
struct Game : HeadlessGame {
    Game() {
        StartLevel(kLevel);
        Frames(kSettleFrames);
    }
};

// A copy of the engine's Bullet world as it stands: every collision object with the same shape
// (shared, shapes are read-only here), pose, mass, inertia, factors, damping, flags, filter and
// activation state. Turning beams are driven as their SmoothRotation turns them (1 degree per second).
struct RawCopy {
    // Bullet set up as the engine sets it up: contact pools of the same size.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = engine::PhysicsWorld::kContactPool;
        info.m_defaultMaxCollisionAlgorithmPoolSize = engine::PhysicsWorld::kContactPool;
        return info;
    }
    btDefaultCollisionConfiguration config{Pools()};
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
        double baseAngle;  // radians about z
        double turnSpeed;  // radians per second
    };
    std::vector<Driven> driven;
    double elapsed = 0, accumulator = 0;

    // What each object was when copied, for a restart: the same objects out and in again, as new.
    struct Start {
        btTransform pose;
        int activation;
    };
    std::vector<Start> starts;
    std::vector<int> groups, masks;

    explicit RawCopy(btDiscreteDynamicsWorld& from) {
        // Bullet's idiom: the step refreshes the boxes of what moves only, static objects sleep.
        world.setForceUpdateAllAabbs(false);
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
                btRigidBody::btRigidBodyConstructionInfo info(
                    mass, nullptr, const_cast<btCollisionShape*>(rb->getCollisionShape()), rb->getLocalInertia());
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
                // A solid static object sleeps, as addRigidBody leaves a static body; a trigger
                // stays awake to notice what rests in it.
                const bool solidStatic = o->isStaticObject() && o->hasContactResponse();
                o->forceActivationState(solidStatic ? ISLAND_SLEEPING : src->getActivationState());
                objects.push_back(std::move(o));
            }
            starts.push_back({objects.back()->getWorldTransform(), objects.back()->getActivationState()});
            groups.push_back(group);
            masks.push_back(mask);
        }
    }

    // The level started again in raw Bullet: every object out of the world and in again in the same
    // order, placed and woken as when copied, at rest; then the steps of two frames.
    void Restart() {
        for (auto& o : objects) {
            if (auto* rb = btRigidBody::upcast(o.get()))
                world.removeRigidBody(rb);
            else
                world.removeCollisionObject(o.get());
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            btCollisionObject& o = *objects[i];
            o.setWorldTransform(starts[i].pose);
            o.setInterpolationWorldTransform(starts[i].pose);
            if (auto* rb = btRigidBody::upcast(&o)) {
                rb->setLinearVelocity(btVector3(0, 0, 0));
                rb->setAngularVelocity(btVector3(0, 0, 0));
                rb->clearForces();
                rb->setDeactivationTime(0);
                world.addRigidBody(rb, groups[i], masks[i]);
            } else {
                world.addCollisionObject(&o, groups[i], masks[i]);
            }
            o.forceActivationState(starts[i].activation);
        }
        elapsed = accumulator = 0;
        Frame(kFrame);
        Frame(kFrame);
    }
    ~RawCopy() {
        for (auto& o : objects) {
            if (auto* rb = btRigidBody::upcast(o.get()))
                world.removeRigidBody(rb);
            else
                world.removeCollisionObject(o.get());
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

// The level left alone until everything in it that can sleep sleeps (the hero from about its
// third second): the idle frame of a player thinking.
struct IdleGame : Game {
    IdleGame() { Frames(kIdleFrames); }
};

// Out of line, so that a profiler can collect just the frames timed (callgrind's toggle-collect).
[[gnu::noinline]] void EngineFrame(HeadlessGame& g) { g.engine().Frame(kFrame); }
[[gnu::noinline]] void RawFrame(RawCopy& raw) { raw.Frame(kFrame); }

void BM_EngineLevelIdleFrame(benchmark::State& state) {
    IdleGame g;
    for (auto _ : state) EngineFrame(g);
}

void BM_RawBulletLevelIdleFrame(benchmark::State& state) {
    IdleGame g;
    RawCopy raw(g.engine().Module<engine::PhysicsWorld>().native());
    for (auto _ : state) RawFrame(raw);
    benchmark::DoNotOptimize(raw.objects.front()->getWorldTransform());
}

// The hero kept rolling where it rests: each frame its speed along x is set, to and fro every half
// second, in the engine and in the raw copy alike.
double RollSpeed(long frame) { return (frame / 30) % 2 ? -0.6 : 0.6; }

engine::Rigidbody& HeroBody(HeadlessGame& g) {
    return *g.Level()->GetComponentInChildren<Hero>()->gameObject().GetComponent<engine::Rigidbody>();
}

// The hero's place among the collision objects, which the raw copy keeps in the same order.
size_t HeroIndex(HeadlessGame& g) {
    auto& all = g.engine().Module<engine::PhysicsWorld>().native().getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
        if (all[i]->getUserPointer() == &HeroBody(g)) return static_cast<size_t>(i);
    return 0;
}

void BM_EngineLevelRollingFrame(benchmark::State& state) {
    Game g;
    engine::Rigidbody& hero = HeroBody(g);
    long frame = 0;
    for (auto _ : state) {
        const glm::vec3 v = hero.velocity();
        hero.SetVelocity({static_cast<float>(RollSpeed(frame++)), v.y, v.z});
        EngineFrame(g);
    }
}

void BM_RawBulletLevelRollingFrame(benchmark::State& state) {
    Game g;
    RawCopy raw(g.engine().Module<engine::PhysicsWorld>().native());
    auto* hero = btRigidBody::upcast(raw.objects[HeroIndex(g)].get());
    long frame = 0;
    for (auto _ : state) {
        // As the engine does it: through floats, woken.
        const btVector3 v = hero->getLinearVelocity();
        hero->setLinearVelocity(
            btVector3(static_cast<float>(RollSpeed(frame++)), static_cast<float>(v.y()), static_cast<float>(v.z())));
        hero->activate(true);
        RawFrame(raw);
    }
    benchmark::DoNotOptimize(raw.objects.front()->getWorldTransform());
}

// One frame of exactly one fixed step of the running level: the unit the starts are measured in.
// Out of line, as the restart below, so that a profiler can collect just these.
[[gnu::noinline]] void StepLevel(Game& g) { g.engine().Frame(kStep); }

void BM_LevelFixedStep(benchmark::State& state) {
    Game g;
    for (auto _ : state) StepLevel(g);
}

// The running level started again, as the in-game bar's restart button does (the lose popup's
// retry starts it the same way): the press lands in a frame's hooks, after its physics steps, as a
// player's tap does; the clone in play goes at the end of that frame, a clone of the parsed
// template waiting in the level's pool comes into the same physics world, and the next frame, the
// first of the restarted level, runs its start hooks and its first step. Both frames count.
struct RestartPress final : engine::Behaviour {
    GameProcessUIController* bar = nullptr;
    bool armed = false;
    void Update() override {
        if (!armed) return;
        armed = false;
        bar->GameProcessView_RestartBtnClicked();
    }
};

// Out of line: a profiler can collect just this (the start of the game dwarfs it).
[[gnu::noinline]] void RestartLevel(Game& g, RestartPress& press) {
    press.armed = true;
    g.engine().Frame(kFrame);
    g.engine().Frame(kFrame);
}

void BM_LevelRestart(benchmark::State& state) {
    Game g;
    auto& press = engine::SceneObject::Create("RestartPress").AddComponent<RestartPress>();
    press.bar = g.root().Resolve<GameProcessUIController>();
    for (auto _ : state) RestartLevel(g, press);
}

// The same restart in raw Bullet: the level's objects, copied as the level stood after its first
// frame, taken out of the world and put in again, and the steps of two frames.
void BM_RawBulletRestart(benchmark::State& state) {
    HeadlessGame g;
    g.StartLevel(kLevel);
    g.Frames(1);
    RawCopy raw(g.engine().Module<engine::PhysicsWorld>().native());
    for (auto _ : state) raw.Restart();
    benchmark::DoNotOptimize(raw.objects.front()->getWorldTransform());
}

// Two frames of the running level, nothing pressed: what the restart's two frames cost anyway.
void BM_LevelTwoFrames(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        g.engine().Frame(kFrame);
        g.engine().Frame(kFrame);
    }
}

// Heap blocks taken per restart (the press frame and the restarted level's first), after a few
// restarts have grown what is kept.
double AllocationsPerRestart() {
    Game g;
    auto& press = engine::SceneObject::Create("RestartPress").AddComponent<RestartPress>();
    press.bar = g.root().Resolve<GameProcessUIController>();
    for (int i = 0; i < 5; ++i) RestartLevel(g, press);
    const std::size_t before = bench::AllocationCount();
    constexpr int kRestarts = 20;
    for (int i = 0; i < kRestarts; ++i) RestartLevel(g, press);
    return static_cast<double>(bench::AllocationCount() - before) / kRestarts;
}

// The first level of a game: its template read and parsed, the physics world made.
void BM_FirstLevelStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<HeadlessGame>();
        state.ResumeTiming();
        g->StartLevel(kLevel);
        g->engine().Frame(kFrame);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}

// Scene components listening on an event bus in the running game.
struct Listener final : engine::Behaviour, IEventListener {
    long heard = 0;
    [[gnu::noinline]] void OnEvent(EventKind, engine::Component*, engine::Object*) override { ++heard; }
};
constexpr EventKind kBenchEvent{4};

struct Listeners {
    std::vector<Listener*> objects;
    explicit Listeners(EventManager& bus) {
        for (int i = 0; i < kListeners; ++i) {
            auto& l = engine::SceneObject::Create("Listener").AddComponent<Listener>();
            bus.AddListener(kBenchEvent, &l);
            objects.push_back(&l);
        }
    }
};

// One game and one set of listeners for the post and its baseline, so that both walk the very same
// objects at the same places in memory (a set of its own per case compares two heap layouts).
struct ListenerGame {
    Game game;
    EventManager& bus = engine::SceneObject::Create("[EventManager]").AddComponent<EventManager>();
    Listeners listeners{bus};
};
std::unique_ptr<ListenerGame> listenerGame;

ListenerGame& SharedListeners() {
    if (!listenerGame) listenerGame = std::make_unique<ListenerGame>();
    return *listenerGame;
}

void BM_PostToListeners(benchmark::State& state) {
    ListenerGame& lg = SharedListeners();
    EventManager& events = lg.bus;
    engine::Component* sender = &events.transform();
    for (auto _ : state) {
        events.PostNotification(kBenchEvent, sender, sender);
        benchmark::ClobberMemory();
    }
}

void BM_DirectListenerCalls(benchmark::State& state) {
    ListenerGame& lg = SharedListeners();
    std::vector<IEventListener*> direct(lg.listeners.objects.begin(), lg.listeners.objects.end());
    engine::Component* sender = &lg.bus.transform();
    for (auto _ : state) {
        // Through the listener interface, as the manager calls: hidden from the compiler, the
        // pointer's type is not known to be Listener, so the call is not devirtualised.
        for (size_t i = 0; i < direct.size(); ++i) {
            IEventListener* l = direct[i];
            benchmark::DoNotOptimize(l);
            l->OnEvent(kBenchEvent, sender, sender);
        }
        benchmark::ClobberMemory();
    }
}

// Twelve runs each, not six: on a shared machine a run falls now and then on a slow spell, and
// the medians of the frame and of its baseline should not hang on where two of six fell.
BENCHMARK(BM_EngineLevelIdleFrame)->Repetitions(12);
BENCHMARK(BM_RawBulletLevelIdleFrame)->Repetitions(12);
BENCHMARK(BM_EngineLevelRollingFrame)->Repetitions(12);
BENCHMARK(BM_RawBulletLevelRollingFrame)->Repetitions(12);
BENCHMARK(BM_LevelFixedStep)->Unit(benchmark::kMicrosecond);
// A hundred restarts per game: the event lists keep the listeners of every restarted level until
// the next scene load, so thousands of restarts in one game would time a game no player plays.
BENCHMARK(BM_LevelRestart)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_RawBulletRestart)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_LevelTwoFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLevelStart)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_PostToListeners);
BENCHMARK(BM_DirectListenerCalls);

// What the copy holds, and whether its dynamic bodies stay where the engine's do over ten seconds.
void DescribeCopy() {
    Game g;
    RawCopy raw(g.engine().Module<engine::PhysicsWorld>().native());
    int dynamic = 0;
    for (auto& o : raw.objects)
        if (auto* rb = btRigidBody::upcast(o.get()); rb && !rb->isStaticOrKinematicObject()) ++dynamic;
    for (int i = 0; i < 600; ++i) {
        g.engine().Frame(kFrame);
        raw.Frame(kFrame);
    }
    double drift = 0;
    auto& mine = g.engine().Module<engine::PhysicsWorld>().native().getCollisionObjectArray();
    for (int i = 0; i < mine.size(); ++i)
        drift = std::max(drift, static_cast<double>((mine[i]->getWorldTransform().getOrigin() -
                                                     raw.objects[static_cast<size_t>(i)]->getWorldTransform().getOrigin())
                                                        .length()));
    {
        IdleGame idle;
        engine::Rigidbody& hero = HeroBody(idle);
        const glm::vec3 v = hero.velocity();
        std::printf("hero after %d frames: %s, speed %.4f m/s, at (%.3f, %.3f)\n", kSettleFrames + kIdleFrames,
                    hero.IsSleeping() ? "asleep" : "awake", glm::length(v), hero.position().x, hero.position().y);
    }
    std::printf("copied %zu collision objects (%d dynamic, %zu kinematic driven); largest position difference after 10 s: %.4f\n",
                raw.objects.size(), dynamic, raw.driven.size(), drift);
}

double AllocationsPerFrame(Game& g, int frames) {
    const std::size_t before = bench::AllocationCount();
    for (int i = 0; i < frames; ++i) g.engine().Frame(kFrame);
    return static_cast<double>(bench::AllocationCount() - before) / frames;
}

// The level's first hinted block, tapped as a player taps it.
engine::SceneObject* FirstHinted(HeadlessGame& g) {
    for (HintView* v : g.Level()->GetComponentsInChildren<HintView>(true))
        if (v->numberOfHit == 1) return &v->gameObject();
    return nullptr;
}

long ResidentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Memory that the contact pools of a collision configuration with pools of `size` take, all of it
// resident from the start (Bullet threads its free list through every element up front). Counted
// from the pools themselves: a change of the process's resident size says little once freed
// memory is about.
double PoolsResidentMiB(int size) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = size;
    info.m_defaultMaxCollisionAlgorithmPoolSize = size;
    btDefaultCollisionConfiguration config(info);
    const double bytes = static_cast<double>(config.getPersistentManifoldPool()->getElementSize()) *
                             config.getPersistentManifoldPool()->getMaxCount() +
                         static_cast<double>(config.getCollisionAlgorithmPool()->getElementSize()) *
                             config.getCollisionAlgorithmPool()->getMaxCount();
    return bytes / (1024 * 1024);
}

void PrintPools() {
    const double mine = PoolsResidentMiB(engine::PhysicsWorld::kContactPool);
    const double bullets = PoolsResidentMiB(btDefaultCollisionConstructionInfo().m_defaultMaxPersistentManifoldPoolSize);
    std::printf(
        "Bullet contact pools: %d manifolds, %d collision algorithms, resident %.2f MiB per world (Bullet's default "
        "4,096 of each: %.2f MiB); resident memory with two games running: %.1f MiB\n",
        engine::PhysicsWorld::kContactPool, engine::PhysicsWorld::kContactPool, mine, bullets,
        static_cast<double>(ResidentKiB()) / 1024);
}

// Returns the heap allocations per running frame and per frame of a tap and the second after it,
// which must all stay 0.
double PrintAllocationsAndMemory() {
    Game g;
    const double running = AllocationsPerFrame(g, 600);
    std::printf("heap allocations per frame of the running level after its first second: %.3f\n", running);
    double tapping = 0;
    Game tapped;
    if (engine::SceneObject* block = FirstHinted(tapped)) {
        const std::size_t before = bench::AllocationCount();
        tapped.Tap(*block);
        const double tapFrame = static_cast<double>(bench::AllocationCount() - before);
        const double after = AllocationsPerFrame(tapped, 60);
        std::printf("heap allocations in the frame of a tap: %.0f; per frame over the next second: %.3f\n", tapFrame, after);
        tapping = tapFrame + after;
    }
    PrintPools();
    return running + tapping;
}

// Resident memory of level 30 running headless, in a process of its own (this one holds many
// games and the benchmark's own): the bench started again with --resident-child, which runs the
// level for ten seconds and prints its VmRSS in KiB.
int ResidentChild() {
    {
        Game g;
        g.Frames(kIdleFrames);
        std::printf("%ld\n", ResidentKiB());
    }
    return 0;
}

double HeadlessResidentMiB() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    self[n] = 0;
    const std::string command = "'" + std::string(self) + "' --resident-child";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return -1;
    long kib = -1;
    if (std::fscanf(child, "%ld", &kib) != 1) kib = -1;
    if (pclose(child) != 0) return -1;
    return kib < 0 ? -1 : static_cast<double>(kib) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    if (argc == 2 && std::string(argv[1]) == "--resident-child") return ResidentChild();
    if (!bench::InitInterleaved(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::Goals goals;

    goals.Ratio("level 30 frame, hero rolling / the same world in idiomatic raw Bullet",
                reporter.Ratio("BM_EngineLevelRollingFrame/repeats:12", "BM_RawBulletLevelRollingFrame/repeats:12"), 1.25);
    goals.Ratio("level 30 idle frame / idiomatic raw Bullet",
                reporter.Ratio("BM_EngineLevelIdleFrame/repeats:12", "BM_RawBulletLevelIdleFrame/repeats:12"), 1.25);
    goals.Ratio("level 30 restart (press frame and the first) / raw Bullet taking the objects out and in, two frames' steps",
                reporter.Ratio("BM_LevelRestart/iterations:100", "BM_RawBulletRestart/iterations:100"), 1.5);
    const double restart = reporter.Ratio("BM_LevelRestart/iterations:100", "BM_LevelFixedStep");
    const double first = reporter.Ratio("BM_FirstLevelStart/iterations:20", "BM_LevelFixedStep");
    const double twoFrames = reporter.Ratio("BM_LevelTwoFrames", "BM_LevelFixedStep");
    if (restart >= 0) {
        std::printf("level %d restart: %.1f fixed physics steps of the level (first start of a game: %.1f)\n", kLevel, restart,
                    first);
        std::printf("  of which beyond two frames of play: %.1f; heap allocations per restart: %.1f\n", restart - twoFrames,
                    AllocationsPerRestart());
    }
    goals.Ratio("event posted to 100 listeners / direct calls on them",
                reporter.Ratio("BM_PostToListeners", "BM_DirectListenerCalls"), 1.25);
    DescribeCopy();
    listenerGame.reset();
    const double allocations = PrintAllocationsAndMemory();
    goals.Count("heap allocations per level frame, in the tap frame and per frame of the second after", allocations, 0);
    // Printed until it holds; then a count that fails the run.
    goals.Watch("resident memory, level 30 running headless", HeadlessResidentMiB(), 16, " MiB");
    benchmark::Shutdown();
    return goals.ExitCode();
}
