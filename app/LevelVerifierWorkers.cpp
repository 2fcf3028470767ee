// Worker processes for the verifier: each plays whole tasks in a game of its own (the engine keeps
// process-wide state, so games cannot share a process across threads) and hands the result back
// as one JSON line.
#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

#include "app/LevelVerifierTasks.h"
#include "engine/core/Error.h"

namespace verifier {

using engine::Json;

namespace {

// Packed as a two-element array [state, note], which CheckFromJson reads back by position. The
// state travels as its bare number, which holds because the worker is a fork of this same program
// and shares its enum.
Json CheckToJson(const CheckResult& c) { return {static_cast<int>(c.state), c.note}; }

CheckResult CheckFromJson(const Json& j) {
    CheckResult c;
    c.state = static_cast<CheckResult::State>(j.at(0).get<int>());
    c.note = j.at(1).get<std::string>();
    return c;
}

// The check results of a level, by the names they travel under.
constexpr std::pair<const char*, CheckResult LevelRunResult::*> kResults[] = {
    {"verify", &LevelRunResult::verifyData}, {"hint", &LevelRunResult::hint},   {"idle", &LevelRunResult::idle},
    {"needed", &LevelRunResult::needed},     {"trap", &LevelRunResult::trap},   {"movers", &LevelRunResult::movers},
    {"random", &LevelRunResult::random},     {"frame", &LevelRunResult::frame}, {"shortcuts", &LevelRunResult::shortcuts},
    {"search", &LevelRunResult::search},     {"human", &LevelRunResult::human}, {"run", &LevelRunResult::run},
};

// Adding a pair here or in kResults is enough to carry a field both ways, as ResultToJson and
// ResultFromJson loop over the same tables.
constexpr std::pair<const char*, RunCount LevelRunResult::*> kCounts[] = {{"shortcutRuns", &LevelRunResult::shortcutRuns},
                                                                          {"searchRuns", &LevelRunResult::searchRuns},
                                                                          {"humanRuns", &LevelRunResult::humanRuns}};

}  // namespace

// The scalar fields are listed by hand here and again in ResultFromJson. A field added to one side
// only is either dropped without notice or makes at() throw in the parent.
Json ResultToJson(const LevelRunResult& r) {
    Json j = {{"level", r.level},
              {"note", r.designNote},
              {"winTime", r.winTime},
              {"taps", r.taps},
              {"reversedRun", r.reversedRun},
              {"reversedWins", r.reversedWins},
              {"randomRuns", r.randomRuns},
              {"randomWins", r.randomWins},
              {"randomOnUi", r.randomOnUi},
              {"searchShare", r.searchShare},
              {"searchShortWin", r.searchShortWin},
              {"simulated", r.simulated}};
    for (const auto& [name, field] : kResults) j[name] = CheckToJson(r.*field);
    // Runs first, then wins: ResultFromJson fills the count by position, so swapping them would
    // turn 3 wins of 40 into 40 wins of 3.
    for (const auto& [name, field] : kCounts) j[name] = {(r.*field).runs, (r.*field).wins};
    return j;
}

LevelRunResult ResultFromJson(const Json& j) {
    LevelRunResult r;
    r.level = j.at("level").get<int>();
    r.designNote = j.at("note").get<std::string>();
    r.winTime = j.at("winTime").get<double>();
    r.taps = j.at("taps").get<int>();
    r.reversedRun = j.at("reversedRun").get<bool>();
    r.reversedWins = j.at("reversedWins").get<bool>();
    r.randomRuns = j.at("randomRuns").get<int>();
    r.randomWins = j.at("randomWins").get<int>();
    r.randomOnUi = j.at("randomOnUi").get<int>();
    r.searchShare = j.at("searchShare").get<double>();
    r.searchShortWin = j.at("searchShortWin").get<std::string>();
    r.simulated = j.at("simulated").get<double>();
    for (const auto& [name, field] : kResults) r.*field = CheckFromJson(j.at(name));
    for (const auto& [name, field] : kCounts) r.*field = {j.at(name).at(0).get<int>(), j.at(name).at(1).get<int>()};
    return r;
}

int CoreCount() {
#ifdef __EMSCRIPTEN__
    return 1;  // no processes to fork in WebAssembly: every level in this one
#endif
    cpu_set_t set;
    // The affinity mask comes first because it counts the cores this process may use: pinned to 2
    // cores of a 16-core machine, this gives 2.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // sysconf gives -1 when it can't tell, which the lower bound turns into one job.
    return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}

namespace {

// A pipe may take only part of a long result, so the rest is sent from where the last write
// stopped. False means the other end is gone or the write failed.
bool WriteAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads one line from `fd` into `line` (without its end); false at the end of the input.
bool ReadLine(int fd, std::string& buffer, std::string& line) {
    for (;;) {
        // The buffer is searched before reading, since an earlier read may already have brought a
        // whole line. What follows the line stays in the buffer for the next call.
        if (const size_t nl = buffer.find('\n'); nl != std::string::npos) {
            line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return true;
        }
        char chunk[65536];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // An unfinished line left in the buffer is not returned, so a worker that dies halfway
        // through its result counts as having given none.
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
}

// A worker's life: task numbers in, one result line out for each, until its input ends.
[[noreturn]] void WorkerMain(int in, int out, const std::vector<Task>& tasks, const LevelVerifierOptions& o) {
    std::string buffer, line;
    while (ReadLine(in, buffer, line)) {
        const size_t i = std::stoul(line);
        const LevelRunResult r = RunTask(tasks.at(i), o);
        // The line is the task's index, a space and the JSON. dump() without an indent writes no
        // line breaks and escapes those inside notes, so one result stays one line.
        if (!WriteAll(out, std::to_string(i) + " " + ResultToJson(r).dump() + "\n")) break;
    }
    // Without the parent's exit handlers and stream buffers: they are the parent's to flush.
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int in = -1, out = -1;  // the worker's input (written here) and output (read here)
    std::string buffer;
    long task = -1;  // being played, or -1
};

// The fork gives the worker its own copy of the tasks and options, which is why only an index has
// to cross the pipe.
Worker StartWorker(const std::vector<Task>& tasks, const LevelVerifierOptions& o) {
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0)
        throw engine::Error(std::string("verify-levels: no pipe for a worker: ") + std::strerror(errno));
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid < 0) throw engine::Error(std::string("verify-levels: no worker process: ") + std::strerror(errno));
    if (pid == 0) {
        // A worker that kept the writing end of its own input open would never see that input end.
        close(down[1]);
        close(up[0]);
        WorkerMain(down[0], up[1], tasks, o);
    }
    close(down[0]);
    // With this copy closed the worker holds the only writing end, so its death shows here as the
    // end of its output. Closing it before the next fork also keeps later workers from inheriting
    // it.
    close(up[1]);
    return {pid, down[1], up[0], {}, -1};
}

// The result of a task whose worker stopped without giving one.
LevelRunResult Lost(const Task& t, int status) {
    // Apart from the level and the failed run, the result keeps its defaults.
    LevelRunResult r;
    r.level = t.level;
    const std::string how = WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                                                      strsignal(WTERMSIG(status)) + ")"
                                                : "stopped with exit code " + std::to_string(WEXITSTATUS(status));
    r.run.Fail("the worker process playing this level " + how);
    return r;
}

class Pool {
  public:
    Pool(const std::vector<Task>& tasks, const LevelVerifierOptions& o, int jobs) : tasks_(tasks) {
        // A worker that dies must not take this process with it on the next write.
        std::signal(SIGPIPE, SIG_IGN);
        // Forked after the signal is ignored, the workers inherit that too: if the parent goes
        // away, their WriteAll returns false and they leave their loop.
        for (int i = 0; i < jobs; ++i) workers_.push_back(StartWorker(tasks, o));
    }

    void Run(const std::function<void(size_t, LevelRunResult)>& done) {
        for (Worker& w : workers_) Give(w);
        while (Busy()) Wait(done);
    }

  private:
    void Give(Worker& w) {
        // The index moves on only once the write has succeeded, so a task that could not be handed
        // over stays next in line.
        if (next_ < tasks_.size() && WriteAll(w.in, std::to_string(next_) + "\n")) {
            w.task = static_cast<long>(next_++);
            return;
        }
        w.task = -1;
        if (w.in >= 0) close(w.in), w.in = -1;  // no more: the worker ends
    }

    bool Busy() const {
        for (const Worker& w : workers_)
            if (w.task >= 0) return true;
        return false;
    }

    void Wait(const std::function<void(size_t, LevelRunResult)>& done) {
        std::vector<pollfd> fds;
        // Idle workers are left out: one that has ended would report a hang-up at every poll and
        // keep the loop spinning.
        for (const Worker& w : workers_)
            if (w.task >= 0) fds.push_back({w.out, POLLIN, 0});
        // An interrupted poll leaves every revents at 0, so nothing is collected and Run simply
        // calls again.
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) throw engine::Error("verify-levels: poll failed");
        for (Worker& w : workers_)
            for (const pollfd& f : fds)
                if (f.fd == w.out && w.task >= 0 && (f.revents & (POLLIN | POLLHUP | POLLERR))) Collect(w, done);
    }

    // Blocks until the worker's whole line is in, even if poll saw only its start. A worker has
    // one task at a time, so no second result can wait unseen in its buffer.
    void Collect(Worker& w, const std::function<void(size_t, LevelRunResult)>& done) {
        std::string line;
        if (!ReadLine(w.out, w.buffer, line)) {
            int status = 0;
            waitpid(w.pid, &status, 0);
            // Marks the process as already reaped, so the destructor does not wait for it again.
            w.pid = -1;
            const size_t i = static_cast<size_t>(w.task);
            w.task = -1;
            close(w.out), w.out = -1;
            if (w.in >= 0) close(w.in), w.in = -1;
            return done(i, Lost(tasks_[i], status));
        }
        // Only the first space separates: in "12 {...}" it is at 2, giving index 12 and the JSON
        // from 3 on, whatever spaces the notes hold.
        const size_t space = line.find(' ');
        const size_t i = std::stoul(line.substr(0, space));
        done(i, ResultFromJson(Json::parse(line.substr(space + 1))));
        Give(w);
    }

  public:
    ~Pool() {
        for (Worker& w : workers_) {
            if (w.in >= 0) close(w.in);
            if (w.out >= 0) close(w.out);
            if (w.pid > 0) waitpid(w.pid, nullptr, 0);
        }
    }

  private:
    // Held by reference, so the caller's list must outlive the pool.
    const std::vector<Task>& tasks_;
    std::vector<Worker> workers_;
    size_t next_ = 0;
};

}  // namespace

void RunOnWorkers(const std::vector<Task>& tasks, const LevelVerifierOptions& o, int jobs,
                  const std::function<void(size_t, LevelRunResult)>& done) {
    // No more workers than tasks: 8 jobs for 3 tasks start 3, and a single task is played in this
    // process.
    jobs = std::min<int>(jobs, static_cast<int>(tasks.size()));
    if (jobs <= 1) {
        // Here `done` follows the order of the tasks; with workers it follows the order in which
        // they finish, so callers must go by the index.
        for (size_t i = 0; i < tasks.size(); ++i) done(i, RunTask(tasks[i], o));
        return;
    }
    Pool pool(tasks, o, jobs);
    pool.Run(done);
}

}  // namespace verifier
