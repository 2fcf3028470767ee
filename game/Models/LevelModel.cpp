/*
 * Restores and changes level progress through setters that write straight to the settings store.
 */
#include "game/Models/LevelModel.h"

#include "engine/services/SettingsStore.h"

void LevelModel::Load() {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    // The opened level must be read first. With 5 opened and 3 current stored, reading the current
    // level first would compare 3 with the initial 0 and write 3 over the stored 5.
    SetMaxOpenedLevel(store.GetInt(kMaxOpenedLevel, 1));
    SetCurrentLevel(store.GetInt(kCurrentLevel, 1));
    SetLastLevelCompleted(store.GetInt(kLastLevelCompleted, 0));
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
