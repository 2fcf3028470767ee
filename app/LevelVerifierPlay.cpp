// The checks that play what a player tries besides the hints: random taps, the shortcuts, a
// search of every short tap sequence, and the hints at a person's timing.
#include <algorithm>
#include <cstdio>

#include "app/LevelVerifierChecks.h"
#include "engine/core/Transform.h"

namespace verifier {

using engine::SceneObject;

namespace {

// One random run: a random number of taps on random removable blocks, at random moments (spread
// over the first seconds when the run waits for rest, otherwise at random gaps from the start).
bool RandomRun(LevelPlay& p, Dice& dice, int& onUi) {
    const LevelVerifierOptions& o = p.options;
    const bool resting = o.restingRandom();
    const engine::Ref<SceneObject> lv = p.run.Start(p.level);
    const int removable = static_cast<int>(RemovableBlocks(p.run.Clone(lv)).size());
    const int taps = removable > 0 ? 1 + dice.Below(removable) : 0;
    // Spread taps are drawn first, in time order; gaps one at a time, as random play always drew them.
    std::vector<double> spread;
    for (int t = 0; resting && t < taps; ++t) spread.push_back(dice.Uniform(0, o.randomSpread));
    std::sort(spread.begin(), spread.end());
    double at = o.settleSeconds;
    double last = 0;
    for (int t = 0; t < taps; ++t) {
        at = resting ? spread[static_cast<size_t>(t)] : at + dice.Uniform(t == 0 ? 0 : o.randomGapMin, o.randomGapMax);
        if (!p.run.Until(at)) break;
        const std::vector<SceneObject*> candidates = RemovableBlocks(p.run.Clone(lv));
        if (candidates.empty()) break;
        std::string unused;
        if (p.run.Tap(*candidates[static_cast<size_t>(dice.Below(static_cast<int>(candidates.size())))], false, unused) ==
            TapResult::OnUi) {
            ++onUi;
            continue;
        }
        last = p.run.Now();
    }
    p.run.Await(lv, resting ? Wait{o.restWait, true} : Wait{o.randomWait, false}, std::max(last, at));
    return p.run.Result(lv).won;
}

}  // namespace

// Random play wins seldom: at most half the runs from level 6 on, a quarter from level 21 on.
void RandomCheck(LevelPlay& p) {
    if (p.options.randomRuns <= 0) return;
    LevelRunResult& r = p.result;
    for (int k = 0; k < p.options.randomRuns; ++k) {
        Dice dice(RunSeed(p.options.seed, p.level, static_cast<std::uint64_t>(k)));
        ++r.randomRuns;
        if (RandomRun(p, dice, r.randomOnUi)) ++r.randomWins;
    }
    const double rate = r.randomWinRate();
    if (p.level >= kRandomQuarterFrom && rate > 0.25)
        r.random.Fail(Percent(rate) + " of random runs win, more than 25 %");
    else if (p.level >= kRandomHalfFrom && rate > 0.5)
        r.random.Fail(Percent(rate) + " of random runs win, more than 50 %");
    else
        r.random.Pass();
    if (r.randomOnUi > 0 && !r.random.failed())
        r.random.note = std::to_string(r.randomOnUi) + " random taps under the screens' widgets not made";
}

namespace {

// The orders a player sweeps the blocks in, by where they stand at the start.
struct Sweep {
    const char* name;
    int axis;  // 0: x, 1: y
    bool descending;
};
constexpr Sweep kSweeps[] = {
    {"top to bottom", 1, true}, {"bottom to top", 1, false}, {"left to right", 0, false}, {"right to left", 0, true}};
constexpr double kSweepGaps[] = {0.15, 0.4, 0.6};

std::vector<PlannedTap> SweepPlan(std::vector<SceneObject*> blocks, const Sweep& s, double from, double gap) {
    std::stable_sort(blocks.begin(), blocks.end(), [&](SceneObject* a, SceneObject* b) {
        const float pa = a->transform().position()[s.axis], pb = b->transform().position()[s.axis];
        return s.descending ? pa > pb : pa < pb;
    });
    std::vector<PlannedTap> plan;
    for (size_t i = 0; i < blocks.size(); ++i)
        plan.push_back({from + gap * static_cast<double>(i), blocks[i]->name(), blocks[i]});
    return plan;
}

// One shortcut; how it went, or "" when it did not win.
std::string Shortcut(LevelPlay& p, int kind) {
    const LevelVerifierOptions& o = p.options;
    const Wait rest{o.restWait, true};
    const engine::Ref<SceneObject> lv = p.run.Start(p.level);
    std::string what;
    Outcome out;
    if (kind < 2) {
        p.run.Until(o.settleSeconds);
        if (kind == 0) p.run.TapAllAtOnce(p.run.Clone(lv));
        std::vector<PlannedTap> plan;
        if (kind == 1)
            for (SceneObject* b : RemovableBlocks(p.run.Clone(lv))) plan.push_back({0, b->name(), b});
        out = p.run.Play(lv, plan, Wait{0, false}, false);
        p.run.Await(lv, rest, p.run.Now());
        out = p.run.Result(lv);
        what = kind == 0 ? "every block tapped in one frame" : "every block tapped on consecutive frames";
    } else {
        const Sweep& s = kSweeps[(kind - 2) / 3];
        const double gap = kSweepGaps[(kind - 2) % 3];
        out = p.run.Play(lv, SweepPlan(RemovableBlocks(p.run.Clone(lv)), s, o.settleSeconds, gap), rest, false);
        char b[96];
        std::snprintf(b, sizeof b, "every block %s, %.2f s apart,", s.name, gap);
        what = b;
    }
    return out.won ? what + " wins at " + Seconds(out.time) : std::string();
}

}  // namespace

// Every removable block at once, on consecutive frames, and in sweeps by position: none wins from
// level 6 on (the first levels teach one block at a time, where tapping everything is the lesson).
void ShortcutsCheck(LevelPlay& p) {
    LevelRunResult& r = p.result;
    std::string first;
    constexpr int kinds = 2 + static_cast<int>(std::size(kSweeps) * std::size(kSweepGaps));
    for (int kind = 0; kind < kinds; ++kind) {
        const std::string won = Shortcut(p, kind);
        ++r.shortcutRuns.runs;
        if (won.empty()) continue;
        ++r.shortcutRuns.wins;
        if (first.empty()) first = won;
    }
    const std::string count = std::to_string(r.shortcutRuns.wins) + " of " + std::to_string(r.shortcutRuns.runs) + " win";
    if (first.empty())
        r.shortcuts.Pass(count);
    else if (p.level < kShortcutsFrom)
        r.shortcuts.Pass(count + ", allowed before level " + std::to_string(kShortcutsFrom));
    else
        r.shortcuts.Fail(count + "; " + first);
}

}  // namespace verifier
