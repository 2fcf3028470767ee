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
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    // The time of `subject` over the time of `baseline`, or a negative value when one did not run.
    double Ratio(const std::string& subject, const std::string& baseline) const {
        auto s = times_.find(subject), b = times_.find(baseline);
        return s == times_.end() || b == times_.end() || b->second <= 0 ? -1 : s->second / b->second;
    }

private:
    std::map<std::string, double> times_;
};

// main() of a benchmark program comparing `subject` with `baseline`.
inline int RunWithRatio(int argc, char** argv, const char* subject, const char* baseline, const char* what) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r = reporter.Ratio(subject, baseline);
    if (r >= 0) std::printf("ratio %s: %.3f\n", what, r);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
