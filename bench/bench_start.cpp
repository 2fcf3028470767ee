// The game's own executable started as a player starts it, in a window on a private Xvfb (Mesa's
// software OpenGL), each run a process of its own:
// - cold start to the first drawn menu (one frame, then exit) / a minimal SDL2 + OpenGL program
//   opening the same window and drawing one frame (min_window, beside this program): CPU time of
//   the whole process, median of interleaved runs;
// - resident memory with level 30 running, in the window and headless: the median of the
//   process's resident size sampled over the second half of a session that plays the level.
//
//   scripts/with-xvfb build/release/bin/bench_start   (started without a display, it does this itself)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support/Display.h"
#include "bench/bench_support/RatioReport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RunResult {
    int status = -1;
    double cpuSeconds = 0;
    std::vector<std::pair<double, long>> resident;  // seconds since the start, VmRSS in KiB
};

long ResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Runs the program to its end; samples its resident size every 20 ms when asked.
RunResult Run(const std::vector<std::string>& args, bool sample) {
    RunResult r;
    const auto start = Clock::now();
    std::fflush(stdout);  // or the child writes what is still buffered here again
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    rusage usage{};
    int status = 0;
    for (;;) {
        const pid_t done = wait4(pid, &status, sample ? WNOHANG : 0, &usage);
        if (done == pid) break;
        if (done < 0) return r;
        const long kib = ResidentKiB(pid);
        if (kib > 0) r.resident.emplace_back(std::chrono::duration<double>(Clock::now() - start).count(), kib);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return r;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median resident size over the second half of the run, in MiB.
double RunningResidentMiB(const RunResult& r) {
    if (r.status != 0 || r.resident.empty()) return -1;
    const double end = r.resident.back().first;
    std::vector<double> late;
    for (const auto& [t, kib] : r.resident)
        if (t >= end / 2) late.push_back(static_cast<double>(kib) / 1024);
    return Median(late);
}

}  // namespace

int main(int argc, char** argv) {
    bench::EnsureDisplay(argc, argv, "bench_start", TS_SOURCE_ASSETS_DIR);
    bench::TakeStrict(argc, argv);
    int runs = 5;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions=", 0) == 0) runs = std::max(1, std::atoi(argv[i] + 24));

    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string game = (bin / "tumblestar").string(), baseline = (bin / "min_window").string();
    const fs::path work = fs::temp_directory_path() / ("tumblestar-bench-start-" + std::to_string(getpid()));
    fs::create_directories(work);
    std::ofstream(work / "config.toml") << "";
    // Level 30 through the developer panel, then played on (its blast goes off by itself later).
    std::ofstream(work / "level30.txt") << "click Play\nwait until screen map within 10\nclick Level 1\n"
                                           "wait until screen level within 10\nclick CheatLevel\ntype \"30\"\nclick CheatGo\n"
                                           "wait 0.5\nexpect text LevelCaption \"LEVEL 30\"\nwait 6\n";
    const std::vector<std::string> common{
        "--data-dir", (work / "data").string(), "--config", (work / "config.toml").string(), "--log-level", "warning"};
    auto gameArgs = [&](std::vector<std::string> extra) {
        std::vector<std::string> a{game};
        a.insert(a.end(), common.begin(), common.end());
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };

    bench::Goals goals;
    // A first run of each makes the store and fills the file cache: a player's second start.
    if (Run(gameArgs({"--frames", "1"}), false).status != 0 || Run({baseline}, false).status != 0) {
        std::fprintf(stderr, "bench_start: the game or min_window does not start in the window\n");
        return 1;
    }
    std::vector<double> mine, least;
    for (int i = 0; i < runs; ++i) {
        mine.push_back(Run(gameArgs({"--frames", "1"}), false).cpuSeconds);
        least.push_back(Run({baseline}, false).cpuSeconds);
    }
    std::printf("cold start to the first drawn menu: %.3f s CPU; a minimal SDL2 + OpenGL window's first frame: %.3f s\n",
                Median(mine), Median(least));
    goals.Ratio("windowed cold start to the first drawn menu / a minimal SDL2 + OpenGL window", Median(mine) / Median(least),
                1.5);

    const double windowed = RunningResidentMiB(Run(gameArgs({"--developer", "--script", (work / "level30.txt").string()}), true));
    const double headless =
        RunningResidentMiB(Run(gameArgs({"--headless", "--developer", "--script", (work / "level30.txt").string()}), true));
    // Printed until they hold; then counts that fail the run. Under Xvfb Mesa's software OpenGL
    // (its LLVM and swrast) is resident in every windowed process, this one and min_window alike.
    goals.Watch("resident memory, level 30 running in the window (Xvfb)", windowed, 80, " MiB");
    goals.Watch("resident memory, level 30 running headless (the game's executable)", headless, 16, " MiB");
    fs::remove_all(work);
    return goals.ExitCode();
}
