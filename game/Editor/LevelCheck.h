#pragma once
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The level verifier's checks on a level being edited, run in the background: a worker thread
// plays them in a verifier process of the game's own (its games need the process to themselves)
// and hands each result back through a queue the editor reads once a frame. The quick checks
// (the level's data, the hint run, the idle run, the frame) come first, the rest after them.
class LevelCheck {
  public:
    struct Result {
        std::string check;  // "hint", "idle", "frame", "needed", "trap", "movers", "random", "verify", "run"
        bool passed = false;
        std::string note;
    };
    enum class State { Idle, Running, Passed, Failed };

    // How the verifier is started: the game's executable and its assets folder. Set by the
    // application; without them no check runs and Start says so.
    static inline std::filesystem::path program;
    static inline std::filesystem::path assets;

    LevelCheck() = default;
    ~LevelCheck();
    LevelCheck(const LevelCheck&) = delete;
    LevelCheck& operator=(const LevelCheck&) = delete;

    // Checks the level document `text` (the shipped format); a run under way is abandoned.
    void Start(std::string text);
    // Moves what the worker has found since the last call into the results; true when anything came.
    bool Poll();
    State state() const { return state_; }
    const std::vector<Result>& results() const { return results_; }
    // Why the checks could not run at all (no verifier, a process that died); empty otherwise.
    const std::string& error() const { return error_; }
    // The document the results are about.
    const std::string& checkedText() const { return text_; }
    // Blocks until the worker is done (tests).
    void Wait();

    // The results of one verifier run's JSON output, only the checks named (all when empty).
    static std::vector<Result> ReadResults(const std::string& json, const std::vector<std::string>& only, std::string& error);

  private:
    void Run(std::string text, std::uint64_t generation);
    void Stop();

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::vector<Result> incoming_;
    bool finished_ = false;
    std::string incomingError_;
    std::uint64_t generation_ = 0;

    State state_ = State::Idle;
    std::vector<Result> results_;
    std::string error_;
    std::string text_;
};
