// The hint run and the checks every level has always had: frame, idle, needed, trap, order, movers.
#include "app/LevelVerifierChecks.h"

#include <algorithm>

#include "engine/assets/DocumentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Error.h"
#include "game/Hints/HintView.h"
#include "game/Level/LevelLoader.h"

namespace verifier {

using engine::SceneObject;

namespace {

// On an upright screen a level fills at least this much of the play area in its tighter direction.
constexpr double kLeastFill = 0.6;

// The level's "note" and "verify", read from its template document; a fault fails the data check.
bool ReadData(LevelPlay& p, const std::string& path) {
    try {
        engine::AssetSource src{path, engine::CurrentResources().assetsDir()};
        p.data =
            ReadVerifyData(engine::DocumentReader::ParseFile(src.File(".json"), src.Shown(".json"), engine::FileKinds::kLevel),
                           src.Shown(".json"));
        return true;
    } catch (const engine::Error& e) {
        p.result.verifyData.Fail(e.what());
        return false;
    }
}

// The hinted blocks in hint order, as the level has them.
std::vector<std::pair<int, std::string>> Hinted(SceneObject& level) {
    std::vector<std::pair<int, std::string>> hinted;
    for (HintView* v : level.GetComponentsInChildren<HintView>(true))
        if (v->hintViewIsActive()) hinted.emplace_back(v->numberOfHit, v->gameObject().name());
    std::stable_sort(hinted.begin(), hinted.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return hinted;
}

// Every name the data taps names one object of the level; otherwise the data check fails and the
// level's traps and times are left out.
void CheckTargets(LevelPlay& p, SceneObject& level, const std::string& file) {
    auto unique = [&](const std::string& name, const std::string& place) {
        std::vector<SceneObject*> found;
        Collect(level, name, found);
        if (found.size() != 1)
            throw engine::ContentError(file + ": " + place + ": " +
                                       (found.empty() ? "no object named " + Quoted(name) + " in the level"
                                                      : Quoted(name) + " names " + std::to_string(found.size()) +
                                                            " objects in the level; tap targets need names of their own"));
    };
    try {
        for (const auto& [number, name] : p.hinted) unique(name, "hinted block " + std::to_string(number));
        for (size_t i = 0; i < p.data.traps.size(); ++i)
            for (size_t k = 0; k < p.data.traps[i].size(); ++k)
                unique(p.data.traps[i][k], "verify.traps[" + std::to_string(i) + "][" + std::to_string(k) + "]");
        if (p.data.hintTimes && p.data.hintTimes->size() != p.hinted.size())
            throw engine::ContentError(file + ": verify.hintTimes: " + std::to_string(p.data.hintTimes->size()) + " times for " +
                                       std::to_string(p.hinted.size()) + " hinted taps");
        p.result.verifyData.Pass();
    } catch (const engine::Error& e) {
        p.result.verifyData.Fail(e.what());
        VerifyData kept;
        kept.note = p.data.note;
        p.data = std::move(kept);
    }
}

}  // namespace

std::vector<PlannedTap> LevelPlay::Schedule(const std::vector<std::string>& names, const std::vector<double>* times) const {
    std::vector<PlannedTap> plan;
    for (size_t i = 0; i < names.size(); ++i)
        plan.push_back({times ? (*times)[i] : options.settleSeconds + options.tapInterval * static_cast<double>(i), names[i]});
    return plan;
}

void PlayHintRun(LevelPlay& p) {
    const std::string path = "Levels/" + std::to_string(p.level);
    if (!p.game.game.loader().LevelTemplate(p.level)) throw engine::Error("no usable level template " + path);
    const bool dataRead = ReadData(p, path);
    p.result.designNote = p.data.note;
    const engine::Ref<SceneObject> clone = p.run.Start(p.level);
    p.hinted = Hinted(p.run.Clone(clone));
    if (dataRead) CheckTargets(p, p.run.Clone(clone), path + ".json");
    std::vector<std::string> names;
    for (auto& h : p.hinted) names.push_back(h.second);
    p.hintPlan = p.Schedule(names, p.data.hintTimes ? &*p.data.hintTimes : nullptr);

    // Won, with the ball in sight all the way.
    p.run.WatchBall(p.run.Clone(clone));
    const Outcome hint = p.run.Play(clone, p.hintPlan, p.options.waitSeconds, true);
    LevelRunResult& r = p.result;
    r.taps = hint.taps;
    if (hint.won && hint.note.empty()) {
        r.winTime = hint.time;
        if (p.run.ballHidden().empty())
            r.hint.Pass();
        else
            r.hint.Fail(p.run.ballHidden());
    } else {
        r.hint.Fail(p.hinted.empty() ? "the level has no hinted block" : Describe(hint, p.options.waitSeconds));
    }
}

namespace {

// The hint run on one screen of the frame check; a fault, or "" with the fill of an upright screen.
std::string FrameOnScreen(LevelPlay& p, int w, int h, double& simulated, double& fill) {
    LevelVerifierOptions at = p.options;
    at.screenWidth = w;
    at.screenHeight = h;
    Game fg(at);
    Runner frun(fg, at, simulated);
    const engine::Ref<SceneObject> fl = frun.Start(p.level);
    fg.game.Frames(1);  // laid out and framed as the player first sees it
    frun.WatchFrame(frun.Clone(fl));
    const Outcome o = frun.Play(fl, p.hintPlan, p.options.waitSeconds, true);
    const std::string screen = "at " + std::to_string(w) + "x" + std::to_string(h) + ": ";
    if (!frun.frameFault().empty())
        return screen + frun.frameFault() + "; the level's play reaches " + frun.Reached() + " in the world";
    if (!o.won || !o.note.empty()) return screen + "the hint run " + Describe(o, p.options.waitSeconds);
    fill = frun.fill();
    if (h > w && fill < kLeastFill)
        return screen + "the level fills only " + Percent(fill) + " of the play area, less than " + Percent(kLeastFill);
    return {};
}

}  // namespace

// The hint run again on each screen of the check, the level watched every frame.
void FrameCheck(LevelPlay& p, double& simulated) {
    if (p.hintPlan.empty()) return;
    double leastFill = 1;  // upright screens
    for (auto [w, h] : p.options.frameScreens) {
        double fill = 1;
        const std::string fault = FrameOnScreen(p, w, h, simulated, fill);
        if (!fault.empty()) return p.result.frame.Fail(fault);
        if (h > w) leastFill = std::min(leastFill, fill);
    }
    p.result.frame.Pass("fills " + Percent(leastFill) + " upright");
}

void IdleCheck(LevelPlay& p) {
    p.run.Start(p.level);
    p.run.Until(p.options.idleSeconds);
    p.idleWon = p.game.watch.wins > 0;
    if (*p.idleWon)
        p.result.idle.Fail("won without a tap");
    else if (p.game.watch.losses > 0)
        p.result.idle.Fail("lost without a tap");
    else
        p.result.idle.Pass();
}

// Every hinted tap is needed. With a single tap, leaving it out is the idle run.
void NeededCheck(LevelPlay& p) {
    CheckResult& c = p.result.needed;
    if (p.hintPlan.size() == 1) {
        if (!p.idleWon) {
            p.run.Start(p.level);
            p.run.Until(p.options.idleSeconds);
            p.idleWon = p.game.watch.wins > 0;
        }
        return *p.idleWon ? c.Fail("won without its one tap") : c.Pass();
    }
    if (p.hintPlan.empty()) return;
    c.Pass();
    for (size_t skip = 0; skip < p.hintPlan.size(); ++skip) {
        std::vector<PlannedTap> plan = p.hintPlan;
        plan.erase(plan.begin() + static_cast<std::ptrdiff_t>(skip));
        const Outcome o = p.run.Play(p.run.Start(p.level), plan, p.options.waitSeconds, false);
        const auto& [number, name] = p.hinted[skip];
        if (!o.note.empty()) return c.Fail("without tap " + std::to_string(number) + ": " + o.note);
        if (o.won) return c.Fail("won without tap " + std::to_string(number) + " " + Quoted(name) + " at " + Seconds(o.time));
    }
}

// Traps lose. Unreadable data fails the level already; its traps are not played.
void TrapCheck(LevelPlay& p) {
    CheckResult& c = p.result.trap;
    if (p.result.verifyData.failed()) return;
    const auto& traps = p.data.traps;
    if (traps.empty()) {
        if (p.level >= kTrapsFrom) c.Fail("no trap listed (a tap sequence that loses, in verify.traps)");
        return;
    }
    c.Pass(std::to_string(traps.size()) + (traps.size() == 1 ? " trap" : " traps"));
    for (size_t i = 0; i < traps.size(); ++i) {
        const auto plan = p.Schedule(traps[i], p.data.trapTimes.empty() ? nullptr : &p.data.trapTimes[i]);
        const Outcome o = p.run.Play(p.run.Start(p.level), plan, p.options.waitSeconds, true);
        if (!o.lost || !o.note.empty())
            return c.Fail("trap " + Names(traps[i]) + " does not lose: " + Describe(o, p.options.waitSeconds));
    }
}

// The reversed hint order, counted across the levels.
void OrderRun(LevelPlay& p) {
    if (p.level < kOrderFrom || p.hintPlan.size() < 2) return;
    std::vector<PlannedTap> plan = p.hintPlan;
    for (size_t i = 0; i < plan.size(); ++i) plan[i].name = p.hintPlan[plan.size() - 1 - i].name;
    const Outcome o = p.run.Play(p.run.Start(p.level), plan, p.options.waitSeconds, false);
    if (!o.note.empty()) throw engine::Error("the reversed hint order: " + o.note);
    p.result.reversedRun = true;
    p.result.reversedWins = o.won;
}

// With every platform and beam stopped, a level that says it needs them is not won.
void MoversCheck(LevelPlay& p) {
    if (!p.data.movers) return;
    CheckResult& c = p.result.movers;
    const engine::Ref<SceneObject> frozen = p.run.Start(p.level);
    if (!HasMovers(p.run.Clone(frozen))) return c.Fail("verify.movers is true but the level has no platform or beam that moves");
    FreezeMovers(p.run.Clone(frozen));
    const Outcome o = p.run.Play(frozen, p.hintPlan, p.options.waitSeconds, false);
    if (!o.note.empty())
        c.Fail("with the movers frozen, " + o.note);
    else if (o.won)
        c.Fail("won with the movers frozen, at " + Seconds(o.time));
    else
        c.Pass();
}

}  // namespace verifier
