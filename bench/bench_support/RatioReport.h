#pragma once
// Runs the registered benchmarks and prints how much slower one ran than its baseline.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    // The CPU time of `subject` over that of `baseline` (their medians when repeated), or a
    // negative value when one did not run.
    double Ratio(const std::string& subject, const std::string& baseline) const {
        const double s = Time(subject), b = Time(baseline);
        return s < 0 || b <= 0 ? -1 : s / b;
    }

  private:
    double Time(const std::string& name) const {
        for (const std::string& key : {name + "_median", name}) {
            auto it = times_.find(key);
            if (it != times_.end()) return it->second;
        }
        return -1;
    }
    std::map<std::string, double> times_;
};

// Set by --strict (taken out of the arguments by TakeStrict): a timing ratio that misses its goal
// fails the run too. Counts (allocations, memory) fail it always; timings only when asked, since
// a shared machine makes them noisy.
inline bool& Strict() {
    static bool strict = false;
    return strict;
}

inline void TakeStrict(int& argc, char** argv) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--strict")
            Strict() = true;
        else
            argv[out++] = argv[i];
    }
    argc = out;
}

// The figures of a run, each printed with its goal; ExitCode() says whether the run failed.
class Goals {
  public:
    // A timing ratio, at most `goal`.
    void Ratio(const std::string& what, double value, double goal) {
        if (value < 0) return;  // not run (filtered out)
        const bool met = value <= goal;
        std::printf("%s: %.2f (goal <= %.2f)%s\n", what.c_str(), value, goal, met ? "" : Strict() ? " MISSED" : " missed");
        if (!met && Strict()) failed_ = true;
    }
    // A count or a size, at most `goal`; a miss fails the run, and so does one not measured (< 0).
    void Count(const std::string& what, double value, double goal, const char* unit = "") {
        const bool met = value >= 0 && value <= goal;
        std::printf("%s: %.3g%s (goal <= %.3g%s)%s\n", what.c_str(), value, unit, goal, unit, met ? "" : " MISSED");
        if (!met) failed_ = true;
    }
    // A figure with a goal that is not held yet: printed, never failing.
    void Watch(const std::string& what, double value, double goal, const char* unit = "") {
        std::printf("%s: %.3g%s (goal <= %.3g%s)%s\n", what.c_str(), value, unit, goal, unit, value <= goal ? "" : " missed");
    }
    int ExitCode() const { return failed_ ? 1 : 0; }

  private:
    bool failed_ = false;
};

// Initialises Google Benchmark with repetitions of the benchmarks interleaved in random order, so
// that a slow spell of the machine falls on a subject and its baseline alike; flags given on the
// command line come after these defaults and win. Returns false on an unrecognised flag.
inline bool InitInterleaved(int argc, char** argv) {
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    static std::string repetitions = "--benchmark_repetitions=6";
    static std::string aggregates = "--benchmark_report_aggregates_only=true";
    static std::vector<char*> args;
    TakeStrict(argc, argv);
    args = {argv[0], interleave.data(), repetitions.data(), aggregates.data()};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    return !benchmark::ReportUnrecognizedArguments(n, args.data());
}

// main() of a benchmark program comparing `subject` with `baseline`.
inline int RunWithRatio(int argc, char** argv, const char* subject, const char* baseline, const char* what) {
    if (!InitInterleaved(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r = reporter.Ratio(subject, baseline);
    if (r >= 0) std::printf("ratio %s: %.3f\n", what, r);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
