#include "game/Models/LevelModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"

namespace {

// One stored number as the model reads it: a value out of its range plays as the nearest valid
// one. Only an absent key is written (its default); a value the store holds, whether it read,
// was out of range or did not read at all, stays exactly as it is stored.
struct Stored {
    std::int32_t value;
    bool absent;
    bool valid;  // absent, or read within its range
};

Stored ReadStored(engine::SettingsStore& store, const char* key, std::int32_t defaultValue, std::int32_t least,
                  std::int32_t most) {
    if (!store.HasKey(key)) return {defaultValue, true, true};
    const std::int32_t v = store.GetInt(key, defaultValue);
    if (store.IsUnreadable(key)) return {defaultValue, false, false};
    if (v >= least && v <= most) return {v, false, true};
    const std::int32_t nearest = std::clamp(v, least, most);
    engine::Log::Warningf("stored \"{}\" = {} is outside {} … {}; playing with {} and keeping the stored value", key, v, least,
                          most, nearest);
    return {nearest, false, false};
}

}  // namespace

void LevelModel::Load() {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    const std::int32_t last = std::max(1, MaxLevel());
    const Stored opened = ReadStored(store, kMaxOpenedLevel, 1, 1, last);
    const Stored current = ReadStored(store, kCurrentLevel, 1, 1, last);
    const Stored completed = ReadStored(store, kLastLevelCompleted, 0, 0, 1);
    maxOpenedLevel = opened.value;
    if (opened.absent) SetMaxOpenedLevel(opened.value);
    currentLevel = current.value;
    if (current.absent) store.SetInt(kCurrentLevel, currentLevel);
    // The started level is always open; the store learns it only when both numbers were read.
    if (currentLevel > maxOpenedLevel) {
        if (opened.valid && current.valid)
            SetMaxOpenedLevel(currentLevel);
        else
            maxOpenedLevel = currentLevel;
    }
    lastLevelCompleted = completed.value;
    if (completed.absent) SetLastLevelCompleted(completed.value);
}

void LevelModel::SetCurrentLevel(std::int32_t value) {
    currentLevel = value;
    engine::SettingsStore::Current().SetInt(kCurrentLevel, currentLevel);
    if (currentLevel > maxOpenedLevel) SetMaxOpenedLevel(currentLevel);
}

void LevelModel::SetMaxOpenedLevel(std::int32_t value) {
    maxOpenedLevel = value;
    engine::SettingsStore::Current().SetInt(kMaxOpenedLevel, maxOpenedLevel);
}

void LevelModel::SetLastLevelCompleted(std::int32_t value) {
    lastLevelCompleted = value;
    engine::SettingsStore::Current().SetInt(kLastLevelCompleted, lastLevelCompleted);
}
