// What the verifier prints: a line (or a JSON object) a level, and the judgements across levels.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/LevelVerifierChecks.h"
#include "app/LevelVerifierTasks.h"

namespace verifier {

using engine::Json;

namespace {

// Gives "hint -" for a check that did not run, otherwise "hint ok" or "hint FAIL", with the note
// in brackets if there is one. A note on a check that did not run is not shown.
std::string CheckText(const char* name, const CheckResult& c) {
    std::string s = name;
    if (!c.ran()) return s + " -";
    s += c.failed() ? " FAIL" : " ok";
    if (!c.note.empty()) s += " (" + c.note + ")";
    return s;
}

Json CheckJson(const CheckResult& c) {
    Json j = {{"result", c.name()}};
    if (!c.note.empty()) j["note"] = c.note;
    return j;
}

// Keeps three decimals in the JSON, so 1/3 becomes 0.333. Judgements use the unrounded values.
double Rounded(double v) { return std::round(v * 1000) / 1000; }

// Capital FAIL is kept for verdicts that count; an unjudged one still tells the outcome, in small
// letters. JsonVerdict drops the outcome in that case and says just "not judged".
std::string Verdict(bool ok, bool judged) {
    if (!judged) return std::string(ok ? "pass" : "fail") + " (not judged: only some levels verified)";
    return ok ? "pass" : "FAIL";
}

const char* JsonVerdict(bool ok, bool judged) { return !judged ? "not judged" : ok ? "pass" : "fail"; }

Json CountJson(const RunCount& n) { return {{"runs", n.runs}, {"wins", n.wins}}; }

// The checks as the line names them, in the line's order.
struct Named {
    const char* name;
    Check check;
    // A pointer to the member of LevelRunResult that holds this check's result; null for a check
    // without one, which LevelLine has to test before it follows the pointer.
    CheckResult LevelRunResult::*result;
};
// The order row has no result because one level cannot pass or fail it: a reversed order that wins
// is allowed, and JudgeOrder counts the levels together.
constexpr Named kLineChecks[] = {
    {"needed", Check::Needed, &LevelRunResult::needed},
    {"trap", Check::Trap, &LevelRunResult::trap},
    {"order", Check::Order, nullptr},
    {"movers", Check::Movers, &LevelRunResult::movers},
    {"random", Check::Random, &LevelRunResult::random},
    {"shortcuts", Check::Shortcuts, &LevelRunResult::shortcuts},
    {"search", Check::Search, &LevelRunResult::search},
    {"human", Check::Human, &LevelRunResult::human},
};

std::string Par(const LevelRunResult& r) {
    // A negative winTime marks a level that was not won, so 0 would still count as a win time.
    // LevelJson uses the same test.
    if (r.winTime < 0) return "not won, taps " + std::to_string(r.taps);
    return "par " + std::to_string(r.taps) + (r.taps == 1 ? " tap, " : " taps, ") + "won at " + Seconds(r.winTime);
}

}  // namespace

std::string LevelLine(const LevelRunResult& r, CheckSet checks) {
    char head[64];
    std::snprintf(head, sizeof head, "level %2d: %s | ", r.level, r.passed() ? "pass" : "FAIL");
    std::string s = head + Par(r);
    // The rate is shown only when random runs were made, so "0.0 %" means that none of them won,
    // not that none were played.
    if (r.randomRuns) s += ", random wins " + Percent(r.randomWinRate());
    s += " | " + CheckText("hint", r.hint);
    if (Has(checks, Check::Frame)) s += ", " + CheckText("frame", r.frame);
    if (Has(checks, Check::Idle)) s += ", " + CheckText("idle", r.idle);
    // The verify and run results are printed only on failure, whatever checks were asked for, so
    // that a fault outside the chosen checks still shows on the line.
    if (r.verifyData.failed()) s += ", " + CheckText("verify", r.verifyData);
    if (r.run.failed()) s += ", " + CheckText("run", r.run);
    for (const Named& n : kLineChecks) {
        if (!Has(checks, n.check)) continue;
        if (n.result)
            s += ", " + CheckText(n.name, r.*n.result);
        else
            s += std::string(", order ") + (r.reversedRun ? (r.reversedWins ? "reversed wins" : "reversed fails") : "-");
    }
    return s;
}

// Takes no CheckSet, so the checks object names every check but "run", including those that did
// not run; "run" is added only when it failed.
Json LevelJson(const LevelRunResult& r) {
    Json checks = {{"verify", CheckJson(r.verifyData)}, {"hint", CheckJson(r.hint)},   {"idle", CheckJson(r.idle)},
                   {"needed", CheckJson(r.needed)},     {"trap", CheckJson(r.trap)},   {"movers", CheckJson(r.movers)},
                   {"random", CheckJson(r.random)},     {"frame", CheckJson(r.frame)}, {"shortcuts", CheckJson(r.shortcuts)},
                   {"search", CheckJson(r.search)},     {"human", CheckJson(r.human)}};
    if (r.run.failed()) checks["run"] = CheckJson(r.run);
    // A level that was not won has null for both winTime and par, so a reader never meets the
    // negative marker. The tap count is given either way.
    Json j = {
        {"level", r.level},     {"passed", r.passed()},
        {"note", r.designNote}, {"winTime", r.winTime >= 0 ? Json(Rounded(r.winTime)) : Json(nullptr)},
        {"taps", r.taps},       {"par", r.winTime >= 0 ? Json{{"taps", r.taps}, {"winTime", Rounded(r.winTime)}} : Json(nullptr)},
        {"checks", checks}};
    // Three states: null when the reversed order was not played, otherwise whether it won.
    j["reversedWins"] = r.reversedRun ? Json(r.reversedWins) : Json(nullptr);
    if (r.randomRuns) j["random"] = {{"runs", r.randomRuns}, {"wins", r.randomWins}, {"winRate", Rounded(r.randomWinRate())}};
    if (r.shortcutRuns.runs) j["shortcuts"] = CountJson(r.shortcutRuns);
    if (r.searchRuns.runs) j["search"] = CountJson(r.searchRuns);
    if (r.humanRuns.runs) j["human"] = CountJson(r.humanRuns);
    return j;
}

namespace {

// From level 6 on, the reversed hint order must fail in at least a third of the levels.
void JudgeOrder(const std::vector<LevelRunResult>& results, bool wholeSet, AcrossLevels& a) {
    int counted = 0;
    std::vector<int> needsOrder;
    for (const auto& r : results)
        if (r.level >= kOrderFrom) {
            // A level whose reversed order was not played still counts in the total but cannot
            // count as needing the order, so it makes the third harder to reach.
            ++counted;
            if (r.reversedRun && !r.reversedWins) needsOrder.push_back(r.level);
        }
    if (counted == 0) return;
    // Multiplying instead of dividing keeps the test exact in integers: 5 of 15 levels gives 15 >=
    // 15 and passes, 4 of 15 gives 12 and fails.
    const bool ok = static_cast<int>(needsOrder.size()) * 3 >= counted;
    // Or-ed in, because both judgements share one AcrossLevels and a later pass must not wipe out
    // an earlier failure. A partial set never sets the flag.
    if (wholeSet) a.failed |= !ok;
    std::string list;
    for (size_t i = 0; i < needsOrder.size(); ++i) list += (i ? ", " : "") + std::to_string(needsOrder[i]);
    a.lines.push_back("order: the reversed hint order fails in " + std::to_string(needsOrder.size()) + " of " +
                      std::to_string(counted) + " levels from " + std::to_string(kOrderFrom) + " on" +
                      (list.empty() ? "" : " (" + list + ")") + ", at least a third needed: " + Verdict(ok, wholeSet));
    a.json["order"] = {{"result", JsonVerdict(ok, wholeSet)}, {"levels", counted}, {"reversedFails", needsOrder}};
}

// Random play must win less in the last ten levels than in levels 6-15.
void JudgeRandomMeans(const std::vector<LevelRunResult>& results, int maxLevel, bool wholeSet, AcrossLevels& a) {
    // The late band is the last ten levels, cut short if needed so that no level falls in both
    // bands. With maxLevel 30 it starts at 21, as long as kEarlyLast is 20 or less.
    const int lastFirst = std::max(kEarlyLast + 1, maxLevel - 9);
    double early = 0, late = 0;
    int ne = 0, nl = 0;
    for (const auto& r : results) {
        // Levels without random runs are left out of both means; counted as zero they would pull a
        // mean down.
        if (r.randomRuns == 0) continue;
        if (r.level >= kEarlyFirst && r.level <= kEarlyLast) early += r.randomWinRate(), ++ne;
        if (r.level >= lastFirst && r.level <= maxLevel) late += r.randomWinRate(), ++nl;
    }
    // With either band empty there is nothing to compare: no line, no verdict, and no division by
    // zero below.
    if (ne == 0 || nl == 0) return;
    // A mean of the levels' rates, so each level weighs the same however many runs it had.
    early /= ne;
    late /= nl;
    // Random play that never wins at the end cannot be beaten by the start.
    const bool ok = late < early || late == 0;
    if (wholeSet) a.failed |= !ok;
    a.lines.push_back("random: mean win rate of levels " + std::to_string(lastFirst) + "-" + std::to_string(maxLevel) + " " +
                      Percent(late) + ", of levels " + std::to_string(kEarlyFirst) + "-" + std::to_string(kEarlyLast) + " " +
                      Percent(early) + ", must be lower: " + Verdict(ok, wholeSet));
    a.json["randomMeans"] = {{"result", JsonVerdict(ok, wholeSet)}, {"early", Rounded(early)}, {"late", Rounded(late)}};
}

}  // namespace

// Calls only the judgements whose checks were asked for; with neither, the result comes back with
// no lines added. When wholeSet is false the lines and JSON are still written, but they cannot
// fail the verification.
AcrossLevels JudgeAcross(const std::vector<LevelRunResult>& results, CheckSet checks, int maxLevel, bool wholeSet,
                         int randomRuns) {
    AcrossLevels a;
    if (Has(checks, Check::Order)) JudgeOrder(results, wholeSet, a);
    if (Has(checks, Check::Random) && randomRuns > 0) JudgeRandomMeans(results, maxLevel, wholeSet, a);
    return a;
}

}  // namespace verifier
