#pragma once
#include <cstdint>
#include <string>

#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"

// Star ratings: how well each level was won, the best kept in the settings store beside the
// progress keys ("stars.<level>", 1 … 3; absent while the level has no rated win).
//
// A level's par is its hint: the number of hinted taps. Each flaw of a win costs a star: a hint
// shown in the attempt, a tap beyond par (two or more beyond cost two); a win earns at least one.
// A tap is one that removes a block (a destroyable one vanishing, an explosive one going off);
// a tap on a strong block changes nothing and costs nothing. An attempt starts with each start
// or restart of a level.
class StarsModel : public engine::di::IDisposable {
  public:
    static constexpr const char* kKeyPrefix = "stars.";
    static constexpr int kMost = 3;

    struct Rating {
        int level = 0;  // 0 for a custom level (rated, never stored)
        int stars = 0;  // 1 … 3
        int taps = 0;
        int parTaps = 0;
        bool hintUsed = false;
        bool newBest = false;  // better than what was stored before
    };

    static void Dependencies(engine::di::Needs<StarsModel>&) {}

    static int Rate(int taps, int parTaps, bool hintUsed);
    static std::string Key(int level) { return kKeyPrefix + std::to_string(level); }

    void NewAttempt() { taps_ = 0; }
    void CountTap() { ++taps_; }
    int Taps() const { return taps_; }

    // Rates the attempt just won and keeps the best of a shipped level (level > 0).
    const Rating& RateWin(int level, int parTaps, bool hintUsed);
    const Rating& LastRating() const { return last_; }
    // The best rating stored for the level, 0 when none (or a stored value that does not read as
    // 1 … 3, which stays as it is stored).
    int Best(int level) const;

    void Dispose() override {}

  private:
    int taps_ = 0;
    Rating last_;
};
