#include "app/LevelVerifierRunner.h"

#include <algorithm>
#include <cmath>

#include "app/LevelVerifierData.h"
#include "engine/ads/AdMediation.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScreen.h"
#include "framework/Components/MoveEffect.h"
#include "framework/Components/SmoothRotation.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Level/LevelSession.h"
#include "game/Level/Hero.h"
#include "game/Level/WinCheck.h"
#include "game/Touch/Explosion3D.h"
#include "game/Touch/TouchReaction.h"

namespace verifier {

using engine::SceneObject;

namespace {

// A body moving slower than this, held for kRestHold, has come to rest.
constexpr float kRestSpeed = 0.05f;  // units per second
constexpr float kRestTurn = 0.1f;    // radians per second
constexpr double kRestHold = 1.0;    // seconds

// The harness's options for the verifier's games. Levels are played without adverts: a banner
// strip or a skip button would take taps meant for blocks, and a skip would start another level
// under the run.
HeadlessGame::Options GameOptions(const LevelVerifierOptions& o) {
    return {.assets = o.assets,
            .screenWidth = o.screenWidth,
            .screenHeight = o.screenHeight,
            .frameStep = o.frameStep,
            .beforeStart = [developer = o.developer](engine::Engine& e) {
                // Before the composition root binds: developer mode binds and shows the cheat panel.
                DeveloperMode::enabled = developer;
                engine::ads::AdsSettings noAds;
                noAds.local.fillRate = 0;
                e.Module<engine::ads::AdMediation>().Configure(noAds);
            }};
}

}  // namespace

Game::Game(const LevelVerifierOptions& o) : game(GameOptions(o)) {
    game.session().won.Connect([this] { ++watch.wins; });
    game.session().lost.Connect([this] { ++watch.losses; });
    game.OpenMap();
    game.Frames(1);
}

std::uint64_t Dice::Next() {
    std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

bool Removable(const TouchReaction& t) {
    if (!t.gameObject().activeInHierarchy() || !t.isActiveAndEnabled()) return false;
    if (t.reactionType == TouchReaction::REACTION_TYPE::DestroybleObject) return true;
    if (t.reactionType != TouchReaction::REACTION_TYPE::TntObject) return false;
    const auto* ex = t.gameObject().GetComponent<Explosion3D>();
    return ex && !ex->exploded;
}

std::vector<SceneObject*> RemovableBlocks(SceneObject& level) {
    std::vector<SceneObject*> out;
    for (TouchReaction* t : level.GetComponentsInChildren<TouchReaction>(false))
        if (Removable(*t)) out.push_back(&t->gameObject());
    return out;
}

void Collect(SceneObject& o, const std::string& name, std::vector<SceneObject*>& out) {
    if (o.name() == name) out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) Collect(o.child(i), name, out);
}

void FreezeMovers(SceneObject& level) {
    for (auto* m : level.GetComponentsInChildren<Framework::Components::MoveEffect>(true)) m->StopEffect();
    for (auto* r : level.GetComponentsInChildren<Framework::Components::SmoothRotation>(true)) r->rotationVector = glm::vec3(0);
}

bool HasMovers(SceneObject& level) {
    return !level.GetComponentsInChildren<Framework::Components::MoveEffect>(true).empty() ||
           !level.GetComponentsInChildren<Framework::Components::SmoothRotation>(true).empty();
}

std::string Describe(const Outcome& r, double wait) {
    if (!r.note.empty()) return r.note;
    if (r.lost) return "lost (GAME_LOOSE) at " + Seconds(r.time);
    if (r.won) return "won at " + Seconds(r.time);
    return "neither won nor lost within " + Seconds(wait) + " of the last tap";
}

namespace {
// How far the engine's fixed steps lag its frames: game time since the last fixed step.
double StepPhase() { return engine::Time::time() - engine::Time::fixedTime(); }
}  // namespace

Runner::Runner(Game& g, const LevelVerifierOptions& o, double& simulated)
    : g_(g), o_(o), simulated_(simulated), phase_(StepPhase()) {
    // Frames the harness runs itself (a tap's) count too.
    g_.game.AfterEachFrame([this] { AfterFrame(o_.frameStep); });
}

// The fixed steps fall between frames where they fell for the game's first run: a level plays
// the same whichever runs came before it in the game.
void Runner::AlignSteps() {
    if (frameTime_) return;  // uneven frames fall anywhere
    for (int i = 0; i < 64 && std::abs(StepPhase() - phase_) > 1e-6; ++i) Frame();
}

Runner::~Runner() { g_.game.AfterEachFrame({}); }

engine::Ref<SceneObject> Runner::Start(int level) {
    AlignSteps();
    g_.watch.Reset();
    watched_.reset();
    ballHidden_.clear();
    framed_.reset();
    frameFault_.clear();
    g_.game.CloseResults();
    g_.game.StartLevel(level);
    level_ = level;
    // The old clone goes at the end of the frame; the new one is the last child.
    SceneObject* clone = g_.game.Level();
    if (!clone || clone->destroyRequested()) throw engine::Error("level " + std::to_string(level) + " did not start");
    bool covered = !engine::UiScreen::IsShown("level");
    for (const char* other : {"menu", "map", "win", "lose"}) covered |= engine::UiScreen::IsShown(other);
    if (covered)
        throw engine::Error("level " + std::to_string(level) + " started, but the screens shown are \"" +
                            engine::UiScreen::ShownList() + "\" instead of the in-game bar");
    start_ = engine::Time::time();
    return clone;
}

SceneObject& Runner::Clone(const engine::Ref<SceneObject>& clone) const {
    if (!clone || clone->destroyRequested())
        throw engine::Error("the clone of level " + std::to_string(level_) + " was destroyed " + Seconds(Now()) +
                            " into a run (screens: \"" + engine::UiScreen::ShownList() + "\")");
    return *clone;
}

double Runner::Now() const { return engine::Time::time() - start_; }

void Runner::Frame() {
    if (!frameTime_) return g_.game.Frames(1);
    const double step = frameTime_();
    g_.game.engine().Frame(step);
    AfterFrame(step);
}

bool Runner::Until(double at) {
    while (!g_.decided() && Now() < at - o_.frameStep / 2) Frame();
    return !g_.decided();
}

void Runner::Await(const engine::Ref<SceneObject>& level, Wait wait, double from) {
    const double until = from + wait.seconds;
    stillSince_ = -1;
    while (!g_.decided() && Now() < until - o_.frameStep / 2) {
        Frame();
        if (wait.forRest && Resting(Clone(level))) return;
    }
}

// Every body of the level has moved slower than a crawl for a second, nothing drives one (a
// platform or a beam), and the hero is not being counted in on the star.
bool Runner::Resting(SceneObject& level) {
    bool still = !HasMovers(level);
    if (still)
        for (const engine::Rigidbody* b : level.GetComponentsInChildren<engine::Rigidbody>(false)) {
            if (b->isKinematic || b->IsSleeping()) continue;
            if (glm::length(b->velocity()) > kRestSpeed || glm::length(b->angularVelocity()) > kRestTurn) still = false;
            if (!still) break;
        }
    if (still)
        if (const auto* check = engine::FindObjectOfType<WinCheck>()) still = !check->checkStarted;
    if (!still) {
        stillSince_ = -1;
        return false;
    }
    if (stillSince_ < 0) stillSince_ = Now();
    return Now() - stillSince_ >= kRestHold;
}

TapResult Runner::Tap(SceneObject& target, bool strict, std::string& note) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) throw engine::Error("the main scene has no main camera");
    const glm::vec3 screen = cam->WorldToScreenPoint(target.transform().position());
    const std::string at = Quoted(target.name()) + " at (" + std::to_string(static_cast<int>(screen.x)) + ", " +
                           std::to_string(static_cast<int>(screen.y)) + ")";
    if (const engine::Graphic* ui = engine::EventSystem::current().Raycast({screen.x, screen.y})) {
        note = "the tap on " + at + " lands on the UI widget " + Quoted(ui->gameObject().Path());
        return TapResult::OnUi;
    }
    if (strict) {
        const bool onScreen = screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(o_.screenWidth) &&
                              screen.y <= static_cast<float>(o_.screenHeight);
        engine::RaycastHit hit;
        SceneObject* got =
            onScreen && engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit, 500) ? hit.gameObject : nullptr;
        if (got != &target) {
            note = "the tap on " + at +
                   (onScreen ? " hits " + (got ? Quoted(got->Path()) : std::string("nothing")) : " is off the screen");
            return TapResult::Elsewhere;
        }
    }
    // As the harness taps, with this run's frame time: down for one frame, lifted for the next.
    engine::InputFeed::PointerDown(screen.x, screen.y);
    Frame();
    engine::InputFeed::PointerUp(screen.x, screen.y);
    return TapResult::Made;
}

int Runner::TapAllAtOnce(SceneObject& level) {
    std::vector<engine::Ref<TouchReaction>> blocks;
    for (SceneObject* b : RemovableBlocks(level)) blocks.emplace_back(b->GetComponent<TouchReaction>());
    int made = 0;
    for (const auto& b : blocks)
        if (b && Removable(*b)) b->RayCastClick(), ++made;
    Frame();
    return made;
}

SceneObject* Runner::Target(const engine::Ref<SceneObject>& level, const PlannedTap& t) {
    if (t.object) return t.object.get();
    std::vector<SceneObject*> found;
    Collect(Clone(level), t.name, found);
    return found.empty() ? nullptr : found.front();
}

Outcome Runner::Play(const engine::Ref<SceneObject>& level, const std::vector<PlannedTap>& plan, Wait wait, bool strict) {
    Outcome r;
    double last = 0;
    for (const PlannedTap& t : plan) {
        if (!Until(t.at)) break;
        SceneObject* target = Target(level, t);
        if (!target || !target->activeInHierarchy()) {
            if (!strict) continue;
            r.note = Quoted(t.name) + " is gone before its tap at " + Seconds(t.at);
            break;
        }
        std::string why;
        const TapResult tap = Tap(*target, strict, why);
        if (tap == TapResult::Made) {
            ++r.taps;
            last = Now();
        } else if (strict || tap == TapResult::OnUi) {
            r.note = why;
            break;
        }
    }
    if (r.note.empty()) Await(level, wait, std::max(last, plan.empty() ? 0.0 : plan.back().at));
    Outcome result = Result(level);
    result.taps = r.taps;
    result.note = r.note;
    return result;
}

Outcome Runner::Result(const engine::Ref<SceneObject>& level) {
    Clone(level);
    Outcome r;
    r.won = g_.watch.wins > 0;
    r.lost = g_.watch.losses > 0;
    if (r.won || r.lost) r.time = Now();
    return r;
}

void Runner::WatchBall(SceneObject& level) {
    auto* hero = level.GetComponentInChildren<Hero>();
    watched_ = hero ? &hero->transform() : nullptr;
    ballHidden_.clear();
}

void Runner::WatchFrame(SceneObject& level) {
    framed_ = &level;
    frameFault_.clear();
    fill_ = Fill(level);
    FrameCheck();
}

// Every frame of a run counts as simulated time, and the ball is watched.
void Runner::AfterFrame(double step) {
    simulated_ += step;
    if (watched_ && !g_.decided() && ballHidden_.empty()) ballHidden_ = Hidden(*watched_);
    FrameCheck();
}

}  // namespace verifier
