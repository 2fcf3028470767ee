#pragma once
#include <cstdint>

#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "game/Configs/GameConfig.h"

// The player's level progress, mirrored in the settings store: every setter writes its key at
// once. Starting a level opens it on the map (maxOpenedLevel never falls below a level set as
// current). The setters take what callers give; only the values read at start are brought into
// 1 … MaxLevel.
class LevelModel : public engine::di::IDisposable {
  public:
    static constexpr const char* kCurrentLevel = "currentLevel";
    static constexpr const char* kMaxOpenedLevel = "maxOpenedLevel";
    static constexpr const char* kLastLevelCompleted = "lastLevelCompleted";

    GameConfig* gameConfig = nullptr;

    static void Dependencies(engine::di::Needs<LevelModel>& n) {
        n.Field(&LevelModel::gameConfig);
        n.Init(&LevelModel::Init);
    }

    void Init() { Load(); }
    // Reads the three keys; an absent key gets its default written. A value out of its range
    // (levels 1 … MaxLevel, the flag 0 or 1) is played as the nearest valid one with a warning;
    // what the store holds stays as it is stored, except that a started level beyond the opened
    // one opens it when both were read.
    void Load();
    // Nothing to do: every setter has written its key.
    void Save() {}
    void Dispose() override { gameConfig = nullptr; }

    std::int32_t CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(std::int32_t value);
    std::int32_t MaxOpenedLevel() const { return maxOpenedLevel; }
    void SetMaxOpenedLevel(std::int32_t value);
    // 1 from the request for the level after the last one until a level is started again.
    std::int32_t LastLevelCompleted() const { return lastLevelCompleted; }
    void SetLastLevelCompleted(std::int32_t value);
    // From the configuration asset; never stored.
    std::int32_t MaxLevel() const { return gameConfig->maxLevel; }

  private:
    std::int32_t currentLevel = 0;
    std::int32_t maxOpenedLevel = 0;
    std::int32_t lastLevelCompleted = 0;
};
