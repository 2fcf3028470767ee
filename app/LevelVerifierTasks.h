#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/LevelVerifier.h"
#include "engine/assets/Json.h"

namespace verifier {

// A piece of a verification: some checks of one level (and a part of its search), played in one
// game. Every task plays the level's hint run first.
struct Task {
    int level = 0;
    CheckSet checks = 0;
    int searchStride = 1, searchOffset = 0;
};

LevelRunResult RunTask(const Task& t, const LevelVerifierOptions& o);
// Adds a task's result of a level to what the level has so far; JudgeSearch when all are in.
void Merge(LevelRunResult& into, const LevelRunResult& from);
// The tasks of the levels: one a level in this process, or, for workers, the checks of a level
// spread over several tasks (the search in parts), the longest first.
std::vector<Task> Split(const std::vector<int>& levels, const LevelVerifierOptions& o, bool spread);

// A result whole, as a worker hands it back.
engine::Json ResultToJson(const LevelRunResult& r);
LevelRunResult ResultFromJson(const engine::Json& j);

// Plays the tasks on `jobs` worker processes (in this one when 1); `done` is called here for each
// task as it ends, with its index. A worker that dies fails its task's run.
void RunOnWorkers(const std::vector<Task>& tasks, const LevelVerifierOptions& o, int jobs,
                  const std::function<void(size_t, LevelRunResult)>& done);
// One per core this process may run on.
int CoreCount();

// The report: a line a level, its JSON, and the judgements across the levels.
std::string LevelLine(const LevelRunResult& r, CheckSet checks);
engine::Json LevelJson(const LevelRunResult& r);
struct AcrossLevels {
    std::vector<std::string> lines;
    engine::Json json = engine::Json::object();
    bool failed = false;
};
AcrossLevels JudgeAcross(const std::vector<LevelRunResult>& results, CheckSet checks, int maxLevel, bool wholeSet,
                         int randomRuns);

}  // namespace verifier
