/*
 * Runs checks on game levels and reports which levels pass, as text or JSON. Split cuts the levels
 * into tasks, RunTask plays one task in a game of its own, Merge folds its result into the
 * level's, and JudgeSearch follows once a level's tasks are all merged. Verify does this for one
 * level as a single task, while Run hands the tasks to workers, prints the levels in the order
 * asked for and adds the judgements across them. RunVerifyLevels translates command-line flags
 * into options and returns the exit code.
 */
#include "app/LevelVerifier.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>

#include "app/LevelVerifierChecks.h"
#include "app/LevelVerifierTasks.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/services/MemorySettingsStore.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Configs/GameConfig.h"

using namespace verifier;

namespace {

// Read in both directions, by CheckName and by ParseCheckList: a check without a row here prints
// as "?" and cannot be asked for by name.
constexpr std::pair<const char*, Check> kCheckNames[] = {
    {"hint", Check::Hint},           {"idle", Check::Idle},     {"frame", Check::Frame},   {"needed", Check::Needed},
    {"trap", Check::Trap},           {"order", Check::Order},   {"movers", Check::Movers}, {"random", Check::Random},
    {"shortcuts", Check::Shortcuts}, {"search", Check::Search}, {"human", Check::Human},
};

// The search of a level is spread over this many tasks when workers play it.
constexpr int kSearchParts = 6;

}  // namespace

CheckSet ChecksOf(VerifyChecks set) {
    // Each set builds on the smaller one, so Full contains Basic and All contains Full.
    const CheckSet basic = Check::Hint | Check::Idle | Check::Frame;
    const CheckSet full = basic | Check::Needed | Check::Trap | Check::Order | Check::Movers | Check::Random;
    switch (set) {
        case VerifyChecks::Basic:
            return basic;
        case VerifyChecks::Full:
            return full;
        case VerifyChecks::All:
            return full | Check::Shortcuts | Check::Search | Check::Human;
    }
    return full;
}

const char* CheckName(Check c) {
    for (const auto& [name, check] : kCheckNames)
        if (check == c) return name;
    return "?";
}

// Takes the name before the first comma on each pass: "hint,idle" adds hint, then idle, and stops
// as no comma is left. An unknown name, an empty one as in "hint,,idle" or an empty text gives
// nullopt. The three set names count only when they are the whole text.
std::optional<CheckSet> ParseCheckList(std::string_view text) {
    if (text == "basic") return ChecksOf(VerifyChecks::Basic);
    if (text == "full") return ChecksOf(VerifyChecks::Full);
    if (text == "all") return ChecksOf(VerifyChecks::All);
    CheckSet set = 0;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        const auto* found =
            std::find_if(std::begin(kCheckNames), std::end(kCheckNames), [&](const auto& n) { return name == n.first; });
        if (found == std::end(kCheckNames)) return std::nullopt;
        set |= static_cast<unsigned>(found->second);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        // Refuses a comma at the very end; without this test the loop would simply stop and accept
        // "hint,".
        if (text.empty()) return std::nullopt;
    }
    return set ? std::optional<CheckSet>(set) : std::nullopt;
}

namespace verifier {

namespace {

void PlayChecks(LevelPlay& p, const Task& t, double& simulated) {
    const CheckSet s = t.checks;
    // Played without asking the set, so a task made for one other check still begins with the hint
    // run.
    PlayHintRun(p);
    if (Has(s, Check::Frame)) FrameCheck(p, simulated);
    if (Has(s, Check::Idle)) IdleCheck(p);
    if (Has(s, Check::Needed)) NeededCheck(p);
    if (Has(s, Check::Trap)) TrapCheck(p);
    if (Has(s, Check::Order)) OrderRun(p);
    if (Has(s, Check::Movers)) MoversCheck(p);
    if (Has(s, Check::Random)) RandomCheck(p);
    if (Has(s, Check::Shortcuts)) ShortcutsCheck(p);
    if (Has(s, Check::Search)) SearchPart(p, t.searchStride, t.searchOffset);
    if (Has(s, Check::Human)) HumanCheck(p);
}

}  // namespace

LevelRunResult RunTask(const Task& t, const LevelVerifierOptions& o) {
    // The games set developer mode as the options say; what the process had comes back after.
    struct KeepMode {
        // Declared ahead of the game, so the old value returns after the game is destroyed, also
        // when an engine error ends the try block.
        bool was = DeveloperMode::enabled;
        ~KeepMode() { DeveloperMode::enabled = was; }
    } keepMode;
    LevelRunResult r;
    r.level = t.level;
    // An engine error ends this task but not the whole run. It is noted in r.run, and what earlier
    // checks had already written to r is kept.
    try {
        Game g(o);
        Runner run(g, o, r.simulated);
        LevelPlay p{.level = t.level, .options = o, .game = g, .run = run, .result = r};
        PlayChecks(p, t, r.simulated);
    } catch (const engine::Error& e) { r.run.Fail(e.what()); }
    return r;
}

void Merge(LevelRunResult& into, const LevelRunResult& from) {
    // Has to come before the hint result is merged below: once into.hint has run, this test fails
    // and the first win time and taps would not be copied.
    if (!into.hint.ran()) into.winTime = from.winTime, into.taps = from.taps;
    auto take = [](CheckResult& a, const CheckResult& b) {
        // A result that ran replaces one that did not, and a failure replaces a pass. Otherwise
        // the earlier result stays, so of two failures the first one's note is kept.
        if (b.ran() && (!a.ran() || (b.failed() && !a.failed()))) a = b;
    };
    for (CheckResult LevelRunResult::*c :
         {&LevelRunResult::verifyData, &LevelRunResult::hint, &LevelRunResult::idle, &LevelRunResult::needed,
          &LevelRunResult::trap, &LevelRunResult::movers, &LevelRunResult::random, &LevelRunResult::frame,
          &LevelRunResult::shortcuts, &LevelRunResult::search, &LevelRunResult::human, &LevelRunResult::run})
        take(into.*c, from.*c);
    if (into.designNote.empty()) into.designNote = from.designNote;
    into.reversedRun |= from.reversedRun;
    into.reversedWins |= from.reversedWins;
    into.randomRuns += from.randomRuns;
    into.randomWins += from.randomWins;
    into.randomOnUi += from.randomOnUi;
    into.shortcutRuns.Add(from.shortcutRuns);
    into.searchRuns.Add(from.searchRuns);
    into.humanRuns.Add(from.humanRuns);
    // A share below zero counts as not set yet, so the first task that has one provides it.
    if (into.searchShare < 0) into.searchShare = from.searchShare;
    if (into.searchShortWin.empty()) into.searchShortWin = from.searchShortWin;
    into.simulated += from.simulated;
}

std::vector<Task> Split(const std::vector<int>& levels, const LevelVerifierOptions& o, bool spread) {
    const CheckSet all = o.checkSet();
    std::vector<Task> tasks;
    for (int level : levels) {
        if (!spread) {
            tasks.push_back({level, all, o.searchStride, o.searchOffset});
            continue;
        }
        // The longest pieces first, the search's parts longest of all, so the workers end together.
        const CheckSet core =
            all & ~static_cast<unsigned>(Check::Frame | Check::Random | Check::Shortcuts | Check::Search | Check::Human);
        // Deals the search out in turns. With stride 1 and offset 0 the six parts get stride 6 and
        // offsets 0 to 5; with stride 2 and offset 1 they get stride 12 and offsets 1, 3, 5, 7, 9
        // and 11. Together they cover the same positions as one undivided search.
        if (Has(all, Check::Search))
            for (int part = 0; part < kSearchParts; ++part)
                tasks.push_back(
                    {level, Check::Hint | Check::Search, o.searchStride * kSearchParts, o.searchOffset + o.searchStride * part});
        for (Check c : {Check::Random, Check::Human, Check::Shortcuts, Check::Frame})
            if (Has(all, c)) tasks.push_back({level, Check::Hint | c});
        // Pushed even when core is empty, so each level has at least one task.
        tasks.push_back({level, core | Check::Hint});
    }
    // Search tasks go first, then random ones, then the rest, with higher level numbers first
    // inside a group. The stable sort keeps the order of insertion among equals.
    if (spread)
        std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
            auto rank = [](const Task& t) { return Has(t.checks, Check::Search) ? 0 : Has(t.checks, Check::Random) ? 1 : 2; };
            return rank(a) != rank(b) ? rank(a) < rank(b) : a.level > b.level;
        });
    return tasks;
}

}  // namespace verifier

LevelRunResult LevelVerifier::Verify(int level) {
    LevelRunResult r;
    r.level = level;
    for (const Task& t : Split({level}, options_, false)) Merge(r, RunTask(t, options_));
    JudgeSearch(r, level);
    // Adds up over calls to Verify, whereas Run starts the count again from 0.
    simulated_ += r.simulated;
    return r;
}

namespace {

// Prints each level as soon as it and every level before it are whole.
class LevelPrinter {
  public:
    LevelPrinter(std::ostream& out, bool json, CheckSet checks) : out_(out), json_(json), checks_(checks) {}
    // Text is written and flushed at once, so progress shows during a long run. JSON is collected
    // instead, because PrintSummary writes it as one document.
    void Done(const LevelRunResult& r) {
        if (json_)
            levels_.push_back(LevelJson(r));
        else
            out_ << LevelLine(r, checks_) << "\n" << std::flush;
    }
    engine::Json levels() const { return levels_; }

  private:
    std::ostream& out_;
    bool json_;
    CheckSet checks_;
    engine::Json levels_ = engine::Json::array();
};

int MaxLevel(const std::filesystem::path& assets) {
    // Only the configuration is read here, without starting a game: a game that cannot start
    // fails each level's run on its own.
    engine::MemorySettingsStore settings;
    engine::SettingsStore::Scope scope(settings);
    engine::Engine e(engine::Engine::Options{.assets = assets});
    return engine::Resources::Load<GameConfig>("Configs/GameConfig")->maxLevel;
}

// What a whole run took.
struct Summary {
    double simulated = 0, wall = 0;
    int jobs = 1;
};

const char* SetName(const LevelVerifierOptions& o) {
    if (o.only) return "named";
    return o.checks == VerifyChecks::Basic ? "basic" : o.checks == VerifyChecks::All ? "all" : "full";
}

// The judgements across the levels, the count, and the speed; the number of levels that failed.
int PrintSummary(std::ostream& out, bool json, const std::vector<LevelRunResult>& results, const AcrossLevels& across,
                 const engine::Json& levels, const Summary& s, const LevelVerifierOptions& o) {
    const int failed = static_cast<int>(std::count_if(results.begin(), results.end(), [](const auto& r) { return !r.passed(); }));
    const int passed = static_cast<int>(results.size()) - failed;
    // A wall time of 0 gives a speed of 0 instead of a division by zero.
    const double speed = s.wall > 0 ? s.simulated / s.wall : 0.0;
    if (json) {
        const engine::Json summary = {{"passed", passed},
                                      {"failed", failed},
                                      {"checks", SetName(o)},
                                      {"randomRuns", o.randomRuns},
                                      {"seed", o.seed},
                                      {"jobs", s.jobs},
                                      {"simulatedSeconds", s.simulated},
                                      {"wallSeconds", s.wall},
                                      {"simulatedPerSecond", speed}};
        out << engine::Json{{"levels", levels}, {"across", across.json}, {"summary", summary}}.dump(1) << "\n";
        return failed;
    }
    for (const auto& l : across.lines) out << l << "\n";
    out << "levels: " << passed << " passed, " << failed << " failed\n";
    char line[160];
    std::snprintf(line, sizeof line,
                  "simulated %.1f s in %.2f s of wall-clock time on %d %s: %.1f simulated seconds per second\n", s.simulated,
                  s.wall, s.jobs, s.jobs == 1 ? "worker" : "workers", speed);
    out << line;
    return failed;
}

}  // namespace

int LevelVerifier::Run(std::vector<int> levels, std::ostream& out, bool json) {
    // The checks across the levels judge the whole set; on a part of it they are only reported.
    const bool wholeSet = levels.empty();
    maxLevel_ = MaxLevel(options_.assets);
    if (levels.empty())
        for (int i = 1; i <= maxLevel_; ++i) levels.push_back(i);
    // Searches only the entries before i, so the first mention stays: 3, 1, 3, 2 becomes 3, 1, 2.
    // After an erase i steps back, because the next entry has moved into the freed place.
    for (size_t i = 1; i < levels.size(); ++i)  // each level once, where first named
        if (std::find(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(i), levels[i]) !=
            levels.begin() + static_cast<std::ptrdiff_t>(i))
            levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(i--));
    const CheckSet checks = options_.checkSet();
    const int jobs = options_.jobs > 0 ? options_.jobs : CoreCount();
    const auto wallStart = std::chrono::steady_clock::now();
    // Levels are cut into pieces only for several workers; for a single one the pieces would just
    // repeat the hint run.
    const std::vector<Task> tasks = Split(levels, options_, jobs > 1);

    // Each level's tasks merged as they come in; a level is printed when it and those before are whole.
    std::map<int, LevelRunResult> merged;
    // How many tasks each level still waits for; at 0 the level is whole.
    std::map<int, int> open;
    for (const Task& t : tasks) ++open[t.level];
    std::vector<LevelRunResult> results;
    LevelPrinter printer(out, json, checks);
    size_t printed = 0;
    // Tasks may finish in another order than they were listed, so i tells which one this is. The
    // callback changes merged, open, results and printed without a lock of its own, so calls to it
    // must not overlap.
    RunOnWorkers(tasks, options_, jobs, [&](size_t i, LevelRunResult r) {
        const int level = tasks[i].level;
        merged.try_emplace(level).first->second.level = level;
        Merge(merged[level], r);
        --open[level];
        // With levels 1, 2 and 3 and level 2 finished first, nothing is printed yet. When level 1
        // is whole, the loop prints 1 and then 2 and stops at 3.
        while (printed < levels.size() && open[levels[printed]] == 0) {
            LevelRunResult& whole = merged[levels[printed]];
            JudgeSearch(whole, whole.level);
            printer.Done(whole);
            results.push_back(whole);
            ++printed;
        }
    });

    simulated_ = 0;
    for (const LevelRunResult& r : results) simulated_ += r.simulated;
    const AcrossLevels across = JudgeAcross(results, checks, maxLevel_, wholeSet, options_.randomRuns);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const int failed = PrintSummary(out, json, results, across, printer.levels(), Summary{simulated_, wall, jobs}, options_);
    // Levels that all pass are not enough for exit code 0: a failed judgement across them also
    // gives 1.
    return failed == 0 && !across.failed ? 0 : 1;
}

int RunVerifyLevels(const VerifyLevelsFlags& flags, const std::string& assets, int screenWidth, int screenHeight,
                    bool developer) {
    std::vector<int> levels;
    std::vector<std::string> given = flags.levels;
    given.insert(given.end(), flags.level.begin(), flags.level.end());
    for (const auto& a : given) {
        // The tests run from left to right, so stoi sees only digits, and at most six of them,
        // which cannot overflow an int. "0" is refused by the last test.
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
    if (flags.checks == "basic")
        o.checks = VerifyChecks::Basic;
    else if (flags.checks == "all")
        o.checks = VerifyChecks::All;
    else if (flags.checks != "full")
        o.only = ParseCheckList(flags.checks).value_or(0);
    o.randomRuns = flags.randomRuns;
    o.seed = flags.seed;
    o.jobs = flags.jobs;
    // Parts count from 1 and offsets from 0, so part 2 of 3 becomes stride 3 and offset 1. A text
    // that yields no part falls back to 1 of 1, which is stride 1 and offset 0, the whole search.
    const auto part = ParseSearchPart(flags.searchPart).value_or(std::make_pair(1, 1));
    o.searchStride = part.second;
    o.searchOffset = part.first - 1;
    o.developer = developer;
    LevelVerifier v(o);
    return v.Run(levels, std::cout, flags.json);
}
