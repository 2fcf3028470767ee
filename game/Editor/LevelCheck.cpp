/*
 * Checks a level's text by having a separate verifier process play it while the caller goes on.
 * Start hands the text to a worker thread, which builds a temporary assets folder around it, runs
 * the verifier once per stage and leaves the parsed results in an incoming list. The caller
 * collects them through Poll or Wait, which also settle the final state. The incoming fields and
 * finished_ pass between the two threads under mutex_, and the generation number ties them to one
 * run.
 */
#include "game/Editor/LevelCheck.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/Json.h"
#include "engine/core/Translation.h"

extern char** environ;

namespace {

// A verifier's stage: its flags and the checks it is asked for.
struct Stage {
    std::vector<std::string> flags;
    std::vector<std::string> checks;
};

// The stages run in this order, so the basic checks report before the full ones start. "run" is
// asked of both and can appear twice in the results.
const std::vector<Stage>& Stages() {
    static const std::vector<Stage> stages = {
        {{"--checks", "basic", "--random", "0"}, {"verify", "hint", "idle", "frame", "run"}},
        {{"--checks", "full"}, {"needed", "trap", "movers", "random", "run"}},
    };
    return stages;
}

// The game's assets with the level to check standing as level 1: every entry a link to the real
// one, the levels' folder made anew. The verifier then plays it as any level.
std::filesystem::path Overlay(const std::filesystem::path& dir, const std::filesystem::path& assets, const std::string& text) {
    namespace fs = std::filesystem;
    // Levels has to be a real folder: were it a link, the new 1.json would be written among the
    // real assets.
    const fs::path root = dir / "assets";
    fs::create_directories(root / "Levels");
    for (const auto& e : fs::directory_iterator(assets)) {
        if (e.path().filename() == "Levels") continue;
        // Link targets are made absolute, because a relative one would be resolved from the
        // temporary folder.
        fs::create_symlink(fs::absolute(e.path()), root / e.path().filename());
    }
    // The real 1.json gets no link, since writing through it would overwrite the shipped level.
    for (const auto& e : fs::directory_iterator(assets / "Levels"))
        if (e.path().filename() != "1.json") fs::create_symlink(fs::absolute(e.path()), root / "Levels" / e.path().filename());
    std::ofstream(root / "Levels" / "1.json", std::ios::binary) << text;
    return root;
}

}  // namespace

LevelCheck::~LevelCheck() { Stop(); }

// Waits for the worker to end, so the caller may block for a while. The flag is lowered again
// afterwards, or the next run would be cancelled at once.
void LevelCheck::Stop() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    cancel_ = false;
}

void LevelCheck::Start(std::string text) {
    // With the old worker joined first, nothing else writes to the fields cleared below.
    Stop();
    results_.clear();
    error_.clear();
    text_ = text;
    {
        std::lock_guard lock(mutex_);
        incoming_.clear();
        incomingError_.clear();
        finished_ = false;
    }
    // No thread is started in this case, and Poll has nothing to do since the state is not
    // Running.
    if (program.empty() || assets.empty()) {
        error_ = engine::TrLater("the checks cannot run here: no level verifier is set up");
        state_ = State::Failed;
        return;
    }
    state_ = State::Running;
    // The generation is raised on the calling thread, before the worker exists, so the worker
    // starts out with the current number.
    worker_ = std::thread([this, t = std::move(text), g = ++generation_]() mutable { Run(std::move(t), g); });
}

// Returns true when there is something new to show: a result, an error or the end of the run.
bool LevelCheck::Poll() {
    if (state_ != State::Running) return false;
    bool any = false, finished = false;
    {
        std::lock_guard lock(mutex_);
        for (Result& r : incoming_) results_.push_back(std::move(r)), any = true;
        incoming_.clear();
        if (!incomingError_.empty()) error_ = incomingError_, any = true;
        // Read under the same lock that emptied the list. The worker sets finished_ after its last
        // result, so seeing it here means no result is left behind.
        finished = finished_;
    }
    if (finished) {
        if (worker_.joinable()) worker_.join();
        // One error or one failed check makes the whole run Failed. A check with no pass or fail
        // has no entry here and does not count.
        bool ok = error_.empty();
        for (const Result& r : results_) ok &= r.passed;
        state_ = ok ? State::Passed : State::Failed;
        any = true;
    }
    return any;
}

void LevelCheck::Wait() {
    if (worker_.joinable()) worker_.join();
    // The join alone would leave the state Running; Poll moves the last results over and settles
    // it.
    Poll();
}

// Takes the checks named in only, in that order, or every check found when only is empty. Entries
// without a plain "pass" or "fail" are left out, and error is set when the text holds no usable
// document.
std::vector<LevelCheck::Result> LevelCheck::ReadResults(const std::string& json, const std::vector<std::string>& only,
                                                        std::string& error) {
    std::vector<Result> out;
    // The document follows whatever the process said before it.
    const auto start = json.find('{');
    // Parsing is told not to throw: broken text gives a value that is not an object and ends in
    // the error below.
    const engine::Json doc =
        start == std::string::npos ? engine::Json() : engine::Json::parse(json.substr(start), nullptr, false);
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty()) {
        error = engine::TrLater("the verifier gave no result");
        return out;
    }
    // The verifier is asked for level 1 alone, so the first entry is the one wanted.
    const engine::Json& checks = doc["levels"][0].value("checks", engine::Json::object());
    auto add = [&](const std::string& name) {
        if (!checks.contains(name) || !checks[name].is_object()) return;
        const engine::Json& c = checks[name];
        const std::string result = c.value("result", "");
        if (result != "pass" && result != "fail") return;
        out.push_back({name, result == "pass", c.value("note", "")});
    };
    if (only.empty())
        for (auto it = checks.begin(); it != checks.end(); ++it) add(it.key());
    else
        for (const std::string& n : only) add(n);
    return out;
}

// Runs on the worker thread. Problems are passed to fail and not thrown further, because an
// exception leaving a thread would end the program.
void LevelCheck::Run(std::string text, std::uint64_t generation) {
    namespace fs = std::filesystem;
    auto fail = [&](std::string why) {
        std::lock_guard lock(mutex_);
        if (generation == generation_) incomingError_ = std::move(why);
    };
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char dirName[] = "/tmp/tumblestar-check-XXXXXX";
    if (!mkdtemp(dirName)) {
        // The error is stored before finished_ is set, so a Poll that sees the end also sees the
        // reason.
        fail(engine::TrLater("the checks cannot run: no temporary folder"));
        std::lock_guard lock(mutex_);
        finished_ = true;
        return;
    }
    const fs::path dir = dirName;
    try {
        const fs::path root = Overlay(dir, assets, text);
        for (const Stage& stage : Stages()) {
            if (cancel_) break;
            std::vector<std::string> args = {program.string(), "--headless", "--log-level", "error",  "--assets", root.string(),
                                             "verify-levels",  "1",          "--json",      "--jobs", "1"};
            args.insert(args.end(), stage.flags.begin(), stage.flags.end());
            std::vector<char*> argv;
            // argv points into the strings of args, so args must not change from here until the
            // spawn.
            for (std::string& a : args) argv.push_back(a.data());
            // The argument list has to end in a null pointer.
            argv.push_back(nullptr);
            int out[2];
            if (pipe(out) != 0) throw std::runtime_error("no pipe");
            const std::string errFile = (dir / "stderr").string();
            posix_spawn_file_actions_t fa;
            posix_spawn_file_actions_init(&fa);
            posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
            posix_spawn_file_actions_addclose(&fa, out[0]);
            // Errors go to a file, which needs no reader; a second pipe could fill up and stall
            // the verifier while only its output is being read.
            posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            pid_t pid = 0;
            const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&fa);
            // The parent's copy of the write end must be closed, or the read loop below would
            // never see the end of the output.
            close(out[1]);
            // posix_spawn returns its error code directly.
            if (rc != 0) {
                close(out[0]);
                throw std::runtime_error("the level verifier could not start: " + program.string());
            }
            std::string output;
            char buf[4096];
            // Reads until 0, the end of the output, in pieces of up to 4096 bytes; a read
            // interrupted by a signal is tried again.
            for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) break;
                output.append(buf, static_cast<std::size_t>(n));
                if (cancel_) kill(pid, SIGTERM);
            }
            close(out[0]);
            int status = 0;
            // Collects the ended process so that it does not stay behind as a zombie. The exit
            // status is not used: the printed document decides.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            // A cancelled verifier's output may be cut short, so it is dropped here instead of
            // being reported as an error.
            if (cancel_) break;
            std::string why;
            std::vector<Result> found = ReadResults(output, stage.checks, why);
            // The last non-empty line of the verifier's error output says more than the general
            // message, so it is preferred.
            if (!why.empty()) {
                std::ifstream err(errFile);
                std::string line, last;
                while (std::getline(err, line))
                    if (!line.empty()) last = line;
                throw std::runtime_error(last.empty() ? why : last);
            }
            // Held to the end of this pass only, so Poll can show the first stage's results while
            // the second is running.
            std::lock_guard lock(mutex_);
            if (generation != generation_) break;
            for (Result& r : found) incoming_.push_back(std::move(r));
        }
    } catch (const std::exception& e) { fail(e.what()); }
    std::error_code ec;
    // Links are removed without following them, so the real assets stay. The error code form keeps
    // a failed removal from throwing.
    fs::remove_all(dir, ec);
    // Set last, after the results and the clean-up, so that the join in Poll has next to nothing
    // to wait for.
    std::lock_guard lock(mutex_);
    if (generation == generation_) finished_ = true;
}
