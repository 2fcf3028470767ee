// The search of every short tap sequence, and the hints at a person's timing.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/LevelVerifierChecks.h"

namespace verifier {

using engine::SceneObject;

namespace {

constexpr int kLongestSequence = 3;
constexpr double kSearchStarts[] = {0.5, 2, 6};  // game seconds of the first tap
constexpr double kSearchGaps[] = {0.6, 2};       // seconds between taps

// One sequence of the search: distinct blocks (indices into the level's removable blocks at its
// start) and when they are tapped.
struct Sequence {
    std::vector<int> blocks;
    double start = 0, gap = 0;
};

void AddOrders(int n, std::vector<int>& prefix, std::vector<std::vector<int>>& out) {
    if (!prefix.empty()) out.push_back(prefix);
    if (static_cast<int>(prefix.size()) == kLongestSequence) return;
    for (int b = 0; b < n; ++b) {
        if (std::find(prefix.begin(), prefix.end(), b) != prefix.end()) continue;
        prefix.push_back(b);
        AddOrders(n, prefix, out);
        prefix.pop_back();
    }
}

// Every ordered sequence of up to three of `n` blocks, at every start and gap (a single tap has
// no gap), in one fixed order.
std::vector<Sequence> Sequences(int n) {
    std::vector<std::vector<int>> orders;
    std::vector<int> prefix;
    AddOrders(n, prefix, orders);
    std::vector<Sequence> out;
    for (const auto& order : orders)
        for (double start : kSearchStarts)
            for (double gap : kSearchGaps) {
                if (order.size() == 1 && gap != kSearchGaps[0]) continue;
                out.push_back({order, start, order.size() == 1 ? 0 : gap});
            }
    return out;
}

std::string SequenceText(const Sequence& s, const std::vector<std::string>& names) {
    std::vector<std::string> tapped;
    for (int b : s.blocks) tapped.push_back(names[static_cast<size_t>(b)]);
    char b[64];
    if (s.blocks.size() == 1)
        std::snprintf(b, sizeof b, " at %.1f s", s.start);
    else
        std::snprintf(b, sizeof b, " from %.1f s, %.1f s apart", s.start, s.gap);
    return Names(tapped) + b;
}

}  // namespace

void SearchPart(LevelPlay& p, int stride, int offset) {
    LevelRunResult& r = p.result;
    if (r.searchShare < 0 && p.data.searchShare) r.searchShare = *p.data.searchShare;
    std::vector<std::string> names;
    for (SceneObject* b : RemovableBlocks(p.run.Clone(p.run.Start(p.level)))) names.push_back(b->name());
    const std::vector<Sequence> all = Sequences(static_cast<int>(names.size()));
    const bool hintWon = r.winTime >= 0;
    for (size_t i = static_cast<size_t>(offset); i < all.size(); i += static_cast<size_t>(stride)) {
        const engine::Ref<SceneObject> lv = p.run.Start(p.level);
        const std::vector<SceneObject*> blocks = RemovableBlocks(p.run.Clone(lv));
        std::vector<PlannedTap> plan;
        for (size_t k = 0; k < all[i].blocks.size(); ++k) {
            SceneObject* b = blocks[static_cast<size_t>(all[i].blocks[k])];
            plan.push_back({all[i].start + all[i].gap * static_cast<double>(k), b->name(), b});
        }
        const Outcome o = p.run.Play(lv, plan, Wait{p.options.restWait, true}, false);
        ++r.searchRuns.runs;
        if (!o.won) continue;
        ++r.searchRuns.wins;
        if (hintWon && o.taps < r.taps && r.searchShortWin.empty())
            r.searchShortWin = SequenceText(all[i], names) + " wins with " + std::to_string(o.taps) +
                               (o.taps == 1 ? " tap" : " taps") + " at " + Seconds(o.time);
    }
    r.search.Pass();  // judged once every part is in
}

// No sequence wins with fewer taps than the hint, and no more than the level's share wins.
void JudgeSearch(LevelRunResult& r, int level) {
    if (!r.search.ran()) return;
    const RunCount& n = r.searchRuns;
    const double share = r.searchShare >= 0 ? r.searchShare : level >= kSearchShareFrom ? kSearchShare : 1.0;
    const std::string count =
        std::to_string(n.wins) + " of " + std::to_string(n.runs) + " sequences win (" + Percent(n.rate()) + ")";
    if (!r.searchShortWin.empty())
        return r.search.Fail(count + "; " + r.searchShortWin + ", fewer than the hint's " + std::to_string(r.taps));
    if (n.rate() > share) return r.search.Fail(count + ", more than " + Percent(share));
    r.search.Pass(count);
}

namespace {

// The hint run with tap `i` moved by `shift` seconds; "" when it wins.
std::string ShiftedTap(LevelPlay& p, size_t i, double shift) {
    std::vector<PlannedTap> plan = p.hintPlan;
    plan[i].at = std::max(0.0, plan[i].at + shift);
    std::stable_sort(plan.begin(), plan.end(), [](const PlannedTap& a, const PlannedTap& b) { return a.at < b.at; });
    const Outcome o = p.run.Play(p.run.Start(p.level), plan, p.options.waitSeconds, true);
    if (o.won && o.note.empty()) return {};
    char b[48];
    std::snprintf(b, sizeof b, " %.2f s %s (at %.2f s): ", std::abs(shift), shift < 0 ? "early" : "late", plan[i].at);
    return "tap " + std::to_string(p.hinted[i].first) + " " + Quoted(p.hinted[i].second) + b + Describe(o, p.options.waitSeconds);
}

// The hint run with every frame's time drawn between 1/144 and 1/20 s; "" when it wins.
std::string UnevenFrames(LevelPlay& p, int k) {
    Dice dice(RunSeed(p.options.seed, p.level, 0x4000u + static_cast<std::uint64_t>(k)));
    p.run.SetFrameTimes([&dice] { return dice.Uniform(1.0 / 144, 1.0 / 20); });
    struct Even {
        Runner& run;
        ~Even() { run.SetFrameTimes({}); }
    } even{p.run};
    const Outcome o = p.run.Play(p.run.Start(p.level), p.hintPlan, p.options.waitSeconds, true);
    if (o.won && o.note.empty()) return {};
    return "uneven frames, run " + std::to_string(k + 1) + ": the hint run " + Describe(o, p.options.waitSeconds);
}

}  // namespace

// Each timed hinted tap also wins a quarter second early and late, and the hint run wins with
// uneven frame times.
void HumanCheck(LevelPlay& p) {
    if (p.hintPlan.empty()) return;
    LevelRunResult& r = p.result;
    std::string first;
    auto count = [&](const std::string& fault) {
        ++r.humanRuns.runs;
        if (fault.empty())
            ++r.humanRuns.wins;
        else if (first.empty())
            first = fault;
    };
    if (p.data.hintTimes)
        for (size_t i = 0; i < p.hintPlan.size(); ++i)
            for (double shift : {-p.options.humanShift, p.options.humanShift}) count(ShiftedTap(p, i, shift));
    for (int k = 0; k < p.options.humanRuns; ++k) count(UnevenFrames(p, k));
    const std::string wins = std::to_string(r.humanRuns.wins) + " of " + std::to_string(r.humanRuns.runs) + " win";
    if (first.empty())
        r.human.Pass(wins);
    else
        r.human.Fail(wins + "; " + first);
}

}  // namespace verifier
