#include "app/LevelVerifier.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>

#include "engine/assets/DocumentReader.h"
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/ads/AdMediation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScreen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Level/LevelCamera.h"
#include "framework/Components/MoveEffect.h"
#include "framework/Components/SmoothRotation.h"
#include "game/Level/LevelSession.h"
#include "game/Configs/GameConfig.h"
#include "game/HeadlessGame.h"
#include "game/Hints/HintView.h"
#include "game/Level/Hero.h"
#include "game/Level/LevelLoader.h"
#include "game/Touch/Explosion3D.h"
#include "game/Touch/TouchReaction.h"

namespace {

using engine::Json;
using engine::SceneObject;

// From this level on a level must list a trap, and its reversed hint order is counted.
constexpr int kTrapsFrom = 4;
constexpr int kOrderFrom = 6;
// Random play: at most half of the runs may win from level 6 on, a quarter from level 21 on.
constexpr int kRandomHalfFrom = 6;
constexpr int kRandomQuarterFrom = 21;
constexpr int kEarlyFirst = 6, kEarlyLast = 15;
// On an upright screen a level fills at least this much of the play area in its tighter direction.
constexpr double kLeastFill = 0.6;

// Counts the results the level session raises.
struct ResultWatch {
    int wins = 0;
    int losses = 0;
    void Reset() { wins = losses = 0; }
};

std::string Quoted(const std::string& s) {
    // Built up step by step: g++ 12 warns (wrongly) about the one-expression form.
    std::string q(1, '"');
    q += s;
    q += '"';
    return q;
}

std::string Seconds(double s) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f s", s);
    return b;
}

std::string Percent(double r) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f %%", r * 100);
    return b;
}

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

// The game as a player finds it, with the main menu's play button pressed, so the level map is
// up; levels start from there. The results it posts are counted.
struct Game {
    ResultWatch watch;  // outlives the game: the session may still raise while it is torn down
    HeadlessGame game;

    explicit Game(const LevelVerifierOptions& o) : game(GameOptions(o)) {
        game.session().won.Connect([this] { ++watch.wins; });
        game.session().lost.Connect([this] { ++watch.losses; });
        game.OpenMap();
        game.Frames(1);
    }
    bool decided() const { return watch.wins > 0 || watch.losses > 0; }
};

// A level's verification data, read from its template document.
struct VerifyData {
    std::string note;
    std::vector<std::vector<std::string>> traps;
    bool movers = false;
    std::optional<std::vector<double>> hintTimes;
    std::vector<std::vector<double>> trapTimes;  // empty: the default schedule for every trap
};

// Reads "note" and "verify"; a fault is an error naming the file and the place in it.
VerifyData ReadVerifyData(const Json& doc, const std::string& file) {
    VerifyData d;
    auto fail = [&](const std::string& place, const std::string& reason) {
        throw engine::ContentError(file + ": " + place + ": " + reason);
    };
    auto times = [&](const Json& j, const std::string& place) {
        if (!j.is_array()) fail(place, std::string("expected a list of game seconds, got ") + engine::JsonKind(j));
        std::vector<double> out;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = place + "[" + std::to_string(i) + "]";
            if (!j[i].is_number()) fail(at, std::string("expected game seconds (a number), got ") + engine::JsonKind(j[i]));
            const double t = j[i].get<double>();
            if (!(t >= 0) || !std::isfinite(t)) fail(at, "expected game seconds from the level's start (0 or more)");
            if (!out.empty() && t < out.back()) fail(at, "taps go in time order; " + Seconds(t) + " comes before the tap above");
            out.push_back(t);
        }
        return out;
    };
    if (doc.contains("note")) {
        if (!doc["note"].is_string()) fail("note", std::string("expected the designer's note (a string), got ") + engine::JsonKind(doc["note"]));
        d.note = doc["note"].get<std::string>();
    }
    if (!doc.contains("verify")) return d;
    const Json& v = doc["verify"];
    if (!v.is_object()) fail("verify", std::string("expected an object with \"traps\", \"movers\", \"hintTimes\" or \"trapTimes\", got ") + engine::JsonKind(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const std::string place = "verify." + key;
        const Json& j = it.value();
        if (key == "traps") {
            if (!j.is_array()) fail(place, std::string("expected a list of tap sequences, got ") + engine::JsonKind(j));
            for (size_t i = 0; i < j.size(); ++i) {
                const std::string at = place + "[" + std::to_string(i) + "]";
                if (!j[i].is_array() || j[i].empty()) fail(at, "expected a tap sequence (a list of object names, at least one)");
                std::vector<std::string> names;
                for (size_t k = 0; k < j[i].size(); ++k) {
                    if (!j[i][k].is_string() || j[i][k].get<std::string>().empty())
                        fail(at + "[" + std::to_string(k) + "]", std::string("expected an object name, got ") + engine::JsonKind(j[i][k]));
                    names.push_back(j[i][k].get<std::string>());
                }
                d.traps.push_back(std::move(names));
            }
        } else if (key == "movers") {
            if (!j.is_boolean()) fail(place, std::string("expected true or false, got ") + engine::JsonKind(j));
            d.movers = j.get<bool>();
        } else if (key == "hintTimes") {
            d.hintTimes = times(j, place);
        } else if (key == "trapTimes") {
            if (!j.is_array()) fail(place, std::string("expected a list of time lists, one per trap, got ") + engine::JsonKind(j));
            for (size_t i = 0; i < j.size(); ++i) d.trapTimes.push_back(times(j[i], place + "[" + std::to_string(i) + "]"));
        } else {
            fail(place, "unknown key (verify has \"traps\", \"movers\", \"hintTimes\" and \"trapTimes\")");
        }
    }
    if (!d.trapTimes.empty()) {
        if (d.trapTimes.size() != d.traps.size())
            fail("verify.trapTimes", std::to_string(d.trapTimes.size()) + " time lists for " + std::to_string(d.traps.size()) + " traps");
        for (size_t i = 0; i < d.traps.size(); ++i)
            if (d.trapTimes[i].size() != d.traps[i].size())
                fail("verify.trapTimes[" + std::to_string(i) + "]", std::to_string(d.trapTimes[i].size()) + " times for " +
                                                                        std::to_string(d.traps[i].size()) + " taps");
    }
    return d;
}

void Collect(SceneObject& o, const std::string& name, std::vector<SceneObject*>& out) {
    if (o.name() == name) out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) Collect(o.child(i), name, out);
}

// One tap of a run: at a time from the level's start, on a named object or on a hinted block.
struct PlannedTap {
    double at = 0;
    std::string name;  // the object, found by name in the level
};

struct Outcome {
    bool won = false;
    bool lost = false;
    double time = -1;  // of the result, from the level's start
    int taps = 0;
    std::string note;  // a tap that could not be made as planned
};

// Where a tap at an object's centre goes.
enum class TapResult {
    Made,
    OnUi,       // a widget of the screens lies over that point: the tap would press it, not the block
    Elsewhere,  // off the screen, or another collider lies in front (only asked of strict taps)
};

// Plays one run of a level in the game. The level clone is held through a handle: anything that
// destroys it mid-run (another level started, a restart) ends the verification of the level with
// an error instead of a dangling reference.
class Runner {
public:
    Runner(Game& g, const LevelVerifierOptions& o, double& simulated) : g_(g), o_(o), simulated_(simulated) {
        g_.game.AfterEachFrame([this] { AfterFrame(); });
    }
    ~Runner() { g_.game.AfterEachFrame({}); }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Starts the level afresh as the game does, through the level-start command (which hides the
    // map and shows the in-game bar), after closing the result popup of the run before as its
    // button would; the new clone.
    engine::Ref<SceneObject> Start(int level) {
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

    // The clone of this run; an error when it has gone.
    SceneObject& Clone(const engine::Ref<SceneObject>& clone) const {
        if (!clone || clone->destroyRequested())
            throw engine::Error("the clone of level " + std::to_string(level_) + " was destroyed " + Seconds(Now()) +
                                " into a run (screens: \"" + engine::UiScreen::ShownList() + "\")");
        return *clone;
    }

    double Now() const { return engine::Time::time() - start_; }
    void Frame() { g_.game.Frames(1); }

    // From now until the next start, notes the first moment the ball of `level` leaves the view or
    // passes under a widget of the screens (before the level is decided).
    void WatchBall(SceneObject& level) {
        auto* hero = level.GetComponentInChildren<Hero>();
        watched_ = hero ? &hero->transform() : nullptr;
        ballHidden_.clear();
    }
    const std::string& ballHidden() const { return ballHidden_; }
    // From now until the next start, notes the first moment anything of `level` leaves the play
    // area the level camera frames it into, or lies under a control (before the level is decided).
    void WatchFrame(SceneObject& level) {
        framed_ = &level;
        frameFault_.clear();
        fill_ = Fill(level);
        FrameCheck();
    }
    // How much of the play area the level fills as it starts, in its tighter direction (0…1).
    double fill() const { return fill_; }
    const std::string& frameFault() const { return frameFault_; }
    // Frames until `at` from the level's start, or until the level is decided; false when decided.
    bool Until(double at) {
        while (!g_.decided() && Now() < at - o_.frameStep / 2) Frame();
        return !g_.decided();
    }

    // A tap at the object's centre, as a player's. A point under a widget of the screens is never
    // tapped: the widget would take the tap. When `strict`, the tap must also reach that object.
    // `note` names where a tap that is not made would go.
    TapResult Tap(SceneObject& target, bool strict, std::string& note) {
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
            SceneObject* got = onScreen && engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit, 500) ? hit.gameObject : nullptr;
            if (got != &target) {
                note = "the tap on " + at + (onScreen ? " hits " + (got ? Quoted(got->Path()) : std::string("nothing")) : " is off the screen");
                return TapResult::Elsewhere;
            }
        }
        g_.game.Tap(target);
        return TapResult::Made;
    }

    // The planned taps, then up to `wait` seconds for a result. A tap that would land on the
    // screens' widgets is not made; in a strict run it ends the run, named in the note.
    Outcome Play(const engine::Ref<SceneObject>& level, const std::vector<PlannedTap>& plan, double wait, bool strict) {
        Outcome r;
        double last = 0;
        for (const PlannedTap& t : plan) {
            if (!Until(t.at)) break;
            std::vector<SceneObject*> found;
            Collect(Clone(level), t.name, found);
            SceneObject* target = found.empty() ? nullptr : found.front();
            if (!target || !target->activeInHierarchy()) {
                if (strict) {
                    r.note = Quoted(t.name) + " is gone before its tap at " + Seconds(t.at);
                    break;
                }
                continue;
            }
            std::string why;
            const TapResult tap = Tap(*target, strict, why);
            if (tap != TapResult::Made) {
                if (strict || tap == TapResult::OnUi) {
                    r.note = why;
                    break;
                }
                continue;
            }
            ++r.taps;
            last = Now();
        }
        if (r.note.empty()) Until(std::max(last, plan.empty() ? 0.0 : plan.back().at) + wait);
        Clone(level);
        r.won = g_.watch.wins > 0;
        r.lost = g_.watch.losses > 0;
        if (r.won || r.lost) r.time = Now();
        return r;
    }

private:
    // Every frame of a run counts as simulated time, and the ball is watched.
    void AfterFrame() {
        simulated_ += o_.frameStep;
        if (watched_ && !g_.decided() && ballHidden_.empty()) ballHidden_ = Hidden(*watched_);
        FrameCheck();
    }

    void FrameCheck() {
        if (!framed_ || g_.decided() || framed_->destroyRequested()) return;
        if (const LevelCamera* framing = LevelCamera::Main()) {
            const engine::Bounds b = framing->LevelBounds(*framed_);
            reachedLo_ = reachedAny_ ? glm::min(reachedLo_, b.min()) : b.min();
            reachedHi_ = reachedAny_ ? glm::max(reachedHi_, b.max()) : b.max();
            reachedAny_ = true;
        }
        if (frameFault_.empty()) frameFault_ = FrameFault(*framed_);
    }

    static double Fill(const SceneObject& level) {
        const engine::Camera* cam = engine::Camera::main();
        const LevelCamera* framing = LevelCamera::Main();
        if (!cam || !framing) return 0;
        const engine::Bounds b = framing->LevelBounds(level);
        glm::vec2 lo(0), hi(0);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
            const glm::vec2 p(cam->WorldToScreenPoint(corner));
            lo = i ? glm::min(lo, p) : p;
            hi = i ? glm::max(hi, p) : p;
        }
        const engine::UiRect area = framing->SafeRect();
        if (area.size.x <= 0 || area.size.y <= 0) return 0;
        return std::max((hi.x - lo.x) / area.size.x, (hi.y - lo.y) / area.size.y);
    }

public:
    // The world box the watched level's objects have reached so far, as "(x0, y0)-(x1, y1)".
    std::string Reached() const {
        char b[128];
        std::snprintf(b, sizeof b, "(%.2f, %.2f)-(%.2f, %.2f)", reachedLo_.x, reachedLo_.y, reachedHi_.x, reachedHi_.y);
        return b;
    }

private:

    // What of the level lies outside the play area or under a control, or "".
    std::string FrameFault(const SceneObject& level) const {
        const engine::Camera* cam = engine::Camera::main();
        const LevelCamera* framing = LevelCamera::Main();
        if (!cam || !framing) return "the main camera does not frame the level (no LevelCamera)";
        const engine::UiRect area = framing->SafeRect();
        // The controls: every widget that would take a tap, on the screen-space canvases.
        controls_.clear();
        for (const engine::Graphic* g : engine::FindObjectsOfType<engine::Graphic>()) {
            if (!g->raycastTarget) continue;
            const auto* rt = g->GetComponent<engine::RectTransform>();
            const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
            if (!rt || (canvas && canvas->renderMode == engine::CanvasRenderMode::WorldSpace)) continue;
            controls_.push_back({&g->gameObject(), rt->ScreenRect()});
        }
        constexpr float slack = 0.5f;  // pixels
        std::vector<const SceneObject*> stack{&level};
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy() || o->destroyRequested() || (o != &level && o->name() == framing->backdropName)) continue;
            for (int i = 0; i < o->childCount(); ++i) stack.push_back(&o->child(i));
            for (const auto& c : o->components()) {
                const auto* r = dynamic_cast<const engine::Renderer*>(c.get());
                if (!r || !r->enabled()) continue;
                const engine::Bounds b = r->bounds();
                glm::vec2 lo(0), hi(0);
                bool behind = false;
                for (int i = 0; i < 8; ++i) {
                    const glm::vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
                    const glm::vec3 p = cam->WorldToScreenPoint(corner);
                    behind |= p.z <= 0;
                    lo = i ? glm::min(lo, glm::vec2(p)) : glm::vec2(p);
                    hi = i ? glm::max(hi, glm::vec2(p)) : glm::vec2(p);
                }
                const SceneObject& named = NamedPart(*o, level);
                auto box = [&] {
                    return "(" + std::to_string(static_cast<int>(lo.x)) + ", " + std::to_string(static_cast<int>(lo.y)) + ")-(" +
                           std::to_string(static_cast<int>(hi.x)) + ", " + std::to_string(static_cast<int>(hi.y)) + ")";
                };
                if (behind || lo.x < area.min.x - slack || lo.y < area.min.y - slack || hi.x > area.max().x + slack ||
                    hi.y > area.max().y + slack) {
                    const glm::vec2 amax = area.max();
                    return Quoted(named.name()) + " leaves the play area at " + Seconds(Now()) + ": it covers " + box() + ", the area (" +
                           std::to_string(static_cast<int>(area.min.x)) + ", " + std::to_string(static_cast<int>(area.min.y)) + ")-(" +
                           std::to_string(static_cast<int>(amax.x)) + ", " + std::to_string(static_cast<int>(amax.y)) + ")";
                }
                for (const auto& [widget, rect] : controls_) {
                    const glm::vec2 rmax = rect.max();
                    if (lo.x < rmax.x && rect.min.x < hi.x && lo.y < rmax.y && rect.min.y < hi.y)
                        return Quoted(named.name()) + " lies under the control " + Quoted(widget->Path()) + " at " + Seconds(Now()) +
                               ": it covers " + box();
                }
            }
        }
        return {};
    }

    // The part of the level a player would name: the level's direct child that holds `o`.
    static const SceneObject& NamedPart(const SceneObject& o, const SceneObject& level) {
        const SceneObject* p = &o;
        while (p->transform().parent() && &p->transform().parent()->gameObject() != &level) p = &p->transform().parent()->gameObject();
        return *p;
    }

    // Where the ball cannot be seen, or "".
    std::string Hidden(const engine::Transform& ball) const {
        const engine::Camera* cam = engine::Camera::main();
        if (!cam) return {};
        const glm::vec3 s = cam->WorldToScreenPoint(ball.position());
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > static_cast<float>(o_.screenWidth) || s.y > static_cast<float>(o_.screenHeight))
            return "the ball leaves the view at " + Seconds(Now());
        if (const engine::Graphic* ui = engine::EventSystem::current().Raycast({s.x, s.y}))
            return "the ball passes under " + Quoted(ui->gameObject().Path()) + " at " + Seconds(Now());
        return {};
    }

    Game& g_;
    const LevelVerifierOptions& o_;
    double& simulated_;
    double start_ = 0;
    int level_ = 0;
    engine::Ref<engine::Transform> watched_;
    std::string ballHidden_;
    engine::Ref<SceneObject> framed_;
    std::string frameFault_;
    double fill_ = 0;
    bool reachedAny_ = false;
    glm::vec3 reachedLo_{0}, reachedHi_{0};
    mutable std::vector<std::pair<const SceneObject*, engine::UiRect>> controls_;
};

std::string Describe(const Outcome& r, double wait) {
    if (!r.note.empty()) return r.note;
    if (r.lost) return "lost (GAME_LOOSE) at " + Seconds(r.time);
    if (r.won) return "won at " + Seconds(r.time);
    return "neither won nor lost within " + Seconds(wait) + " of the last tap";
}

std::string Names(const std::vector<std::string>& names) {
    std::string s = "[";
    for (size_t i = 0; i < names.size(); ++i) s += (i ? ", " : "") + Quoted(names[i]);
    return s + "]";
}

// Stops every platform and beam of the level where it stands.
void FreezeMovers(SceneObject& level) {
    for (auto* m : level.GetComponentsInChildren<Framework::Components::MoveEffect>(true)) m->StopEffect();
    for (auto* r : level.GetComponentsInChildren<Framework::Components::SmoothRotation>(true)) r->rotationVector = glm::vec3(0);
}

bool HasMovers(SceneObject& level) {
    return !level.GetComponentsInChildren<Framework::Components::MoveEffect>(true).empty() ||
           !level.GetComponentsInChildren<Framework::Components::SmoothRotation>(true).empty();
}

// Random numbers of our own making, so a seed gives the same runs with any standard library.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : s_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t s_;
};

bool Removable(const TouchReaction& t) {
    if (!t.gameObject().activeInHierarchy() || !t.isActiveAndEnabled()) return false;
    if (t.reactionType == TouchReaction::REACTION_TYPE::DestroybleObject) return true;
    if (t.reactionType != TouchReaction::REACTION_TYPE::TntObject) return false;
    const auto* ex = t.gameObject().GetComponent<Explosion3D>();
    return ex && !ex->exploded;
}

}  // namespace

LevelRunResult LevelVerifier::Verify(int level) {
    // The games set developer mode as the options say; what the process had comes back after.
    struct KeepMode {
        bool was = DeveloperMode::enabled;
        ~KeepMode() { DeveloperMode::enabled = was; }
    } keepMode;
    LevelRunResult r;
    r.level = level;
    const bool full = options_.checks == VerifyChecks::Full;
    try {
        Game g(options_);
        Runner run(g, options_, simulated_);

        // The level's own data, and its template at all.
        VerifyData data;
        const std::string path = "Levels/" + std::to_string(level);
        if (!g.game.loader().LevelTemplate(level)) throw engine::Error("no usable level template " + path);
        bool dataRead = false;
        try {
            engine::AssetSource src{path, engine::CurrentResources().assetsDir()};
            data = ReadVerifyData(engine::DocumentReader::ParseFile(src.File(".json"), src.Shown(".json"), engine::FileKinds::kLevel), src.Shown(".json"));
            dataRead = true;
        } catch (const engine::Error& e) {
            r.verifyData.Fail(e.what());
        }
        r.designNote = data.note;

        const engine::Ref<SceneObject> clone = run.Start(level);
        // The hinted blocks in hint order, and the names the data taps, as the level has them.
        std::vector<std::pair<int, std::string>> hinted;
        for (HintView* v : run.Clone(clone).GetComponentsInChildren<HintView>(true))
            if (v->hintViewIsActive()) hinted.emplace_back(v->numberOfHit, v->gameObject().name());
        std::stable_sort(hinted.begin(), hinted.end(), [](auto& a, auto& b) { return a.first < b.first; });
        if (dataRead) {
            const std::string file = path + ".json";
            auto unique = [&](const std::string& name, const std::string& place) {
                std::vector<SceneObject*> found;
                Collect(run.Clone(clone), name, found);
                if (found.size() != 1)
                    throw engine::ContentError(file + ": " + place + ": " +
                                               (found.empty() ? "no object named " + Quoted(name) + " in the level"
                                                              : Quoted(name) + " names " + std::to_string(found.size()) +
                                                                    " objects in the level; tap targets need names of their own"));
            };
            try {
                for (size_t i = 0; i < hinted.size(); ++i) unique(hinted[i].second, "hinted block " + std::to_string(hinted[i].first));
                for (size_t i = 0; i < data.traps.size(); ++i)
                    for (size_t k = 0; k < data.traps[i].size(); ++k)
                        unique(data.traps[i][k], "verify.traps[" + std::to_string(i) + "][" + std::to_string(k) + "]");
                if (data.hintTimes && data.hintTimes->size() != hinted.size())
                    throw engine::ContentError(file + ": verify.hintTimes: " + std::to_string(data.hintTimes->size()) +
                                               " times for " + std::to_string(hinted.size()) + " hinted taps");
                r.verifyData.Pass();
            } catch (const engine::Error& e) {
                r.verifyData.Fail(e.what());
                VerifyData kept;
                kept.note = data.note;
                data = std::move(kept);
            }
        }

        auto schedule = [&](const std::vector<std::string>& names, const std::vector<double>* times) {
            std::vector<PlannedTap> plan;
            for (size_t i = 0; i < names.size(); ++i)
                plan.push_back({times ? (*times)[i] : options_.settleSeconds + options_.tapInterval * static_cast<double>(i), names[i]});
            return plan;
        };
        std::vector<std::string> hintNames;
        for (auto& h : hinted) hintNames.push_back(h.second);
        const std::vector<PlannedTap> hintPlan = schedule(hintNames, data.hintTimes ? &*data.hintTimes : nullptr);

        // Hint run (the level was started above): won, with the ball in sight all the way.
        run.WatchBall(run.Clone(clone));
        Outcome hint = run.Play(clone, hintPlan, options_.waitSeconds, true);
        r.taps = hint.taps;
        if (hint.won && hint.note.empty()) {
            r.winTime = hint.time;
            if (run.ballHidden().empty()) r.hint.Pass();
            else r.hint.Fail(run.ballHidden());
        } else {
            r.hint.Fail(hinted.empty() ? "the level has no hinted block" : Describe(hint, options_.waitSeconds));
        }

        // Framing: the hint run again on each screen of the check, the level watched every frame.
        if (!hintPlan.empty()) {
            r.frame.Pass();
            double leastFill = 1;  // upright screens
            for (auto [w, h] : options_.frameScreens) {
                LevelVerifierOptions at = options_;
                at.screenWidth = w;
                at.screenHeight = h;
                Game fg(at);
                Runner frun(fg, at, simulated_);
                const engine::Ref<SceneObject> fl = frun.Start(level);
                fg.game.Frames(1);  // laid out and framed as the player first sees it
                frun.WatchFrame(frun.Clone(fl));
                Outcome o = frun.Play(fl, hintPlan, options_.waitSeconds, true);
                const std::string screen = std::to_string(w) + "x" + std::to_string(h);
                if (!frun.frameFault().empty()) {
                    r.frame.Fail("at " + screen + ": " + frun.frameFault() + "; the level's play reaches " + frun.Reached() +
                                 " in the world");
                    break;
                }
                if (!o.won || !o.note.empty()) {
                    r.frame.Fail("at " + screen + ": the hint run " + Describe(o, options_.waitSeconds));
                    break;
                }
                if (h > w) {
                    if (frun.fill() < kLeastFill) {
                        r.frame.Fail("at " + screen + ": the level fills only " + Percent(frun.fill()) + " of the play area, less than " +
                                     Percent(kLeastFill));
                        break;
                    }
                    leastFill = std::min(leastFill, frun.fill());
                }
            }
            if (!r.frame.failed()) r.frame.Pass("fills " + Percent(leastFill) + " upright");
        }

        // Idle run.
        run.Start(level);
        run.Until(options_.idleSeconds);
        const bool idleWon = g.watch.wins > 0;
        if (idleWon) r.idle.Fail("won without a tap");
        else if (g.watch.losses > 0) r.idle.Fail("lost without a tap");
        else r.idle.Pass();
        if (!full) return r;

        // Every hinted tap is needed. With a single tap, leaving it out is the idle run.
        if (hintPlan.size() == 1) {
            if (idleWon) r.needed.Fail("won without its one tap");
            else r.needed.Pass();
        } else if (!hintPlan.empty()) {
            r.needed.Pass();
            for (size_t skip = 0; skip < hintPlan.size(); ++skip) {
                std::vector<PlannedTap> plan = hintPlan;
                plan.erase(plan.begin() + static_cast<std::ptrdiff_t>(skip));
                Outcome o = run.Play(run.Start(level), plan, options_.waitSeconds, false);
                if (!o.note.empty()) {
                    r.needed.Fail("without tap " + std::to_string(hinted[skip].first) + ": " + o.note);
                    break;
                }
                if (o.won) {
                    r.needed.Fail("won without tap " + std::to_string(hinted[skip].first) + " " + Quoted(hinted[skip].second) + " at " +
                                  Seconds(o.time));
                    break;
                }
            }
        }

        // Traps lose. Unreadable data fails the level already; its traps and movers are not played.
        if (r.verifyData.failed()) {
        } else if (data.traps.empty()) {
            if (level >= kTrapsFrom) r.trap.Fail("no trap listed (a tap sequence that loses, in verify.traps)");
        } else {
            r.trap.Pass(std::to_string(data.traps.size()) + (data.traps.size() == 1 ? " trap" : " traps"));
            for (size_t i = 0; i < data.traps.size(); ++i) {
                const auto plan = schedule(data.traps[i], data.trapTimes.empty() ? nullptr : &data.trapTimes[i]);
                Outcome o = run.Play(run.Start(level), plan, options_.waitSeconds, true);
                if (!o.lost || !o.note.empty()) {
                    r.trap.Fail("trap " + Names(data.traps[i]) + " does not lose: " + Describe(o, options_.waitSeconds));
                    break;
                }
            }
        }

        // The reversed hint order, counted across the levels.
        if (level >= kOrderFrom && hintPlan.size() >= 2) {
            std::vector<PlannedTap> plan = hintPlan;
            for (size_t i = 0; i < plan.size(); ++i) plan[i].name = hintPlan[plan.size() - 1 - i].name;
            Outcome o = run.Play(run.Start(level), plan, options_.waitSeconds, false);
            if (!o.note.empty()) throw engine::Error("the reversed hint order: " + o.note);
            r.reversedRun = true;
            r.reversedWins = o.won;
        }

        // Movers frozen.
        if (data.movers) {
            const engine::Ref<SceneObject> frozen = run.Start(level);
            if (!HasMovers(run.Clone(frozen))) {
                r.movers.Fail("verify.movers is true but the level has no platform or beam that moves");
            } else {
                FreezeMovers(run.Clone(frozen));
                Outcome o = run.Play(frozen, hintPlan, options_.waitSeconds, false);
                if (!o.note.empty()) r.movers.Fail("with the movers frozen, " + o.note);
                else if (o.won) r.movers.Fail("won with the movers frozen, at " + Seconds(o.time));
                else r.movers.Pass();
            }
        }

        // Random play: random removable blocks at random moments, a random number of taps.
        if (options_.randomRuns > 0) {
            int onUi = 0;  // random taps not made: a widget of the screens lay over the block
            for (int k = 0; k < options_.randomRuns; ++k) {
                Dice dice(options_.seed * 0x100000001b3ull ^ (static_cast<std::uint64_t>(level) << 32) ^ static_cast<std::uint64_t>(k));
                const engine::Ref<SceneObject> lv = run.Start(level);
                std::vector<TouchReaction*> blocks = run.Clone(lv).GetComponentsInChildren<TouchReaction>(true);
                const int removable = static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [](TouchReaction* t) { return Removable(*t); }));
                const int taps = removable > 0 ? 1 + dice.Below(removable) : 0;
                double at = options_.settleSeconds;
                double last = 0;
                std::vector<engine::Ref<SceneObject>> candidates;
                for (int t = 0; t < taps; ++t) {
                    at += dice.Uniform(t == 0 ? 0 : options_.randomGapMin, options_.randomGapMax);
                    if (!run.Until(at)) break;
                    candidates.clear();
                    for (TouchReaction* b : run.Clone(lv).GetComponentsInChildren<TouchReaction>(false))
                        if (Removable(*b)) candidates.emplace_back(&b->gameObject());
                    if (candidates.empty()) break;
                    std::string unused;
                    if (run.Tap(*candidates[static_cast<size_t>(dice.Below(static_cast<int>(candidates.size())))], false, unused) ==
                        TapResult::OnUi) {
                        ++onUi;
                        continue;
                    }
                    last = run.Now();
                }
                run.Until(std::max(last, at) + options_.randomWait);
                run.Clone(lv);
                ++r.randomRuns;
                if (g.watch.wins > 0) ++r.randomWins;
            }
            const double rate = r.randomWinRate();
            if (level >= kRandomQuarterFrom && rate > 0.25) r.random.Fail(Percent(rate) + " of random runs win, more than 25 %");
            else if (level >= kRandomHalfFrom && rate > 0.5) r.random.Fail(Percent(rate) + " of random runs win, more than 50 %");
            else r.random.Pass();
            if (onUi > 0 && !r.random.failed()) r.random.note = std::to_string(onUi) + " random taps under the screens' widgets not made";
        }
    } catch (const engine::Error& e) {
        r.run.Fail(e.what());
    }
    return r;
}

namespace {

std::string CheckText(const char* name, const CheckResult& c) {
    std::string s = name;
    if (c.state == CheckResult::State::NotRun) return s + " -";
    s += c.failed() ? " FAIL" : " ok";
    if (!c.note.empty()) s += " (" + c.note + ")";
    return s;
}

Json CheckJson(const CheckResult& c) {
    Json j = {{"result", c.name()}};
    if (!c.note.empty()) j["note"] = c.note;
    return j;
}

double Rounded(double v) { return std::round(v * 1000) / 1000; }

std::string Verdict(bool ok, bool judged) {
    if (!judged) return std::string(ok ? "pass" : "fail") + " (not judged: only some levels verified)";
    return ok ? "pass" : "FAIL";
}

const char* JsonVerdict(bool ok, bool judged) { return !judged ? "not judged" : ok ? "pass" : "fail"; }

}  // namespace

int LevelVerifier::Run(std::vector<int> levels, std::ostream& out, bool json) {
    // The checks across the levels judge the whole set; on a part of it they are only reported.
    const bool wholeSet = levels.empty();
    {
        // Only the configuration is read here, without starting a game: a game that cannot start
        // fails each level's run on its own.
        engine::MemorySettingsStore settings;
        engine::SettingsStore::Scope scope(settings);
        engine::Engine e(engine::Engine::Options{.assets = options_.assets});
        maxLevel_ = engine::Resources::Load<GameConfig>("Configs/GameConfig")->maxLevel;
    }
    if (levels.empty())
        for (int i = 1; i <= maxLevel_; ++i) levels.push_back(i);
    const bool full = options_.checks == VerifyChecks::Full;
    const auto wallStart = std::chrono::steady_clock::now();
    simulated_ = 0;
    int passed = 0, failed = 0;
    std::vector<LevelRunResult> results;
    Json jl = Json::array();
    for (int level : levels) {
        LevelRunResult r = Verify(level);
        (r.passed() ? passed : failed) += 1;
        if (json) {
            Json j = {{"level", level},
                      {"passed", r.passed()},
                      {"note", r.designNote},
                      {"winTime", r.winTime >= 0 ? Json(Rounded(r.winTime)) : Json(nullptr)},
                      {"taps", r.taps},
                      {"checks",
                       {{"verify", CheckJson(r.verifyData)},
                        {"hint", CheckJson(r.hint)},
                        {"idle", CheckJson(r.idle)},
                        {"needed", CheckJson(r.needed)},
                        {"trap", CheckJson(r.trap)},
                        {"movers", CheckJson(r.movers)},
                        {"random", CheckJson(r.random)},
                        {"frame", CheckJson(r.frame)}}}};
            if (r.run.failed()) j["checks"]["run"] = CheckJson(r.run);
            j["reversedWins"] = r.reversedRun ? Json(r.reversedWins) : Json(nullptr);
            if (r.randomRuns) j["random"] = {{"runs", r.randomRuns}, {"wins", r.randomWins}, {"winRate", Rounded(r.randomWinRate())}};
            jl.push_back(std::move(j));
        } else {
            char head[64];
            std::snprintf(head, sizeof head, "level %2d: %s | ", level, r.passed() ? "pass" : "FAIL");
            out << head << (r.winTime >= 0 ? "won at " + Seconds(r.winTime) : std::string("not won")) << ", taps " << r.taps;
            if (r.randomRuns) out << ", random wins " << Percent(r.randomWinRate());
            out << " | " << CheckText("hint", r.hint) << ", " << CheckText("frame", r.frame) << ", " << CheckText("idle", r.idle);
            if (r.verifyData.failed()) out << ", " << CheckText("verify", r.verifyData);
            if (r.run.failed()) out << ", " << CheckText("run", r.run);
            if (full) {
                out << ", " << CheckText("needed", r.needed) << ", " << CheckText("trap", r.trap) << ", order "
                    << (r.reversedRun ? (r.reversedWins ? "reversed wins" : "reversed fails") : "-") << ", "
                    << CheckText("movers", r.movers) << ", " << CheckText("random", r.random);
            }
            out << "\n";
        }
        results.push_back(std::move(r));
    }

    // Across the levels.
    bool acrossFailed = false;
    Json jacross = Json::object();
    std::vector<std::string> acrossLines;
    if (full) {
        int counted = 0;
        std::vector<int> needsOrder;
        for (const auto& r : results)
            if (r.level >= kOrderFrom) {
                ++counted;
                if (r.reversedRun && !r.reversedWins) needsOrder.push_back(r.level);
            }
        if (counted > 0) {
            const bool ok = static_cast<int>(needsOrder.size()) * 3 >= counted;
            if (wholeSet) acrossFailed |= !ok;
            std::string list;
            for (size_t i = 0; i < needsOrder.size(); ++i) list += (i ? ", " : "") + std::to_string(needsOrder[i]);
            acrossLines.push_back("order: the reversed hint order fails in " + std::to_string(needsOrder.size()) + " of " +
                                  std::to_string(counted) + " levels from " + std::to_string(kOrderFrom) + " on" +
                                  (list.empty() ? "" : " (" + list + ")") + ", at least a third needed: " + Verdict(ok, wholeSet));
            jacross["order"] = {{"result", JsonVerdict(ok, wholeSet)}, {"levels", counted}, {"reversedFails", needsOrder}};
        }
        if (options_.randomRuns > 0) {
            const int lastFirst = std::max(kEarlyLast + 1, maxLevel_ - 9);
            double early = 0, late = 0;
            int ne = 0, nl = 0;
            for (const auto& r : results) {
                if (r.randomRuns == 0) continue;
                if (r.level >= kEarlyFirst && r.level <= kEarlyLast) early += r.randomWinRate(), ++ne;
                if (r.level >= lastFirst && r.level <= maxLevel_) late += r.randomWinRate(), ++nl;
            }
            if (ne > 0 && nl > 0) {
                early /= ne;
                late /= nl;
                // Random play that never wins at the end cannot be beaten by the start.
                const bool ok = late < early || late == 0;
                if (wholeSet) acrossFailed |= !ok;
                acrossLines.push_back("random: mean win rate of levels " + std::to_string(lastFirst) + "-" + std::to_string(maxLevel_) +
                                      " " + Percent(late) + ", of levels " + std::to_string(kEarlyFirst) + "-" +
                                      std::to_string(kEarlyLast) + " " + Percent(early) + ", must be lower: " + Verdict(ok, wholeSet));
                jacross["randomMeans"] = {{"result", JsonVerdict(ok, wholeSet)}, {"early", Rounded(early)}, {"late", Rounded(late)}};
            }
        }
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double speed = wall > 0 ? simulated_ / wall : 0.0;
    if (json) {
        Json doc = {{"levels", jl},
                    {"across", jacross},
                    {"summary",
                     {{"passed", passed},
                      {"failed", failed},
                      {"checks", full ? "full" : "basic"},
                      {"randomRuns", options_.randomRuns},
                      {"seed", options_.seed},
                      {"simulatedSeconds", simulated_},
                      {"wallSeconds", wall},
                      {"simulatedPerSecond", speed}}}};
        out << doc.dump(1) << "\n";
    } else {
        for (const auto& l : acrossLines) out << l << "\n";
        out << "levels: " << passed << " passed, " << failed << " failed\n";
        char line[128];
        std::snprintf(line, sizeof line, "simulated %.1f s in %.2f s of wall-clock time: %.1f simulated seconds per second\n", simulated_,
                      wall, speed);
        out << line;
    }
    return failed == 0 && !acrossFailed ? 0 : 1;
}

int RunVerifyLevels(const VerifyLevelsFlags& flags, const std::string& assets, int screenWidth, int screenHeight, bool developer) {
    std::vector<int> levels;
    for (const auto& a : flags.levels) {
        if (a.empty() || a.size() > 6 || !std::all_of(a.begin(), a.end(), ::isdigit) || std::stoi(a) < 1) {
            std::cerr << "tumblestar verify-levels: expected level numbers (1 or more), got \"" << a << "\"\n";
            return 2;
        }
        levels.push_back(std::stoi(a));
    }
    LevelVerifierOptions o;
    o.assets = assets;
    o.screenWidth = screenWidth;
    o.screenHeight = screenHeight;
    o.checks = flags.checks == "basic" ? VerifyChecks::Basic : VerifyChecks::Full;
    o.randomRuns = flags.randomRuns;
    o.seed = flags.seed;
    o.developer = developer;
    LevelVerifier v(o);
    return v.Run(levels, std::cout, flags.json);
}
