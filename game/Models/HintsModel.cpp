/*
 * Moves the hint count between the settings store and memory, where it is 0 until Load runs.
 */
#include "game/Models/HintsModel.h"

#include "engine/services/SettingsStore.h"

void HintsModel::Load() {
    currentHints = engine::SettingsStore::Current().GetInt(kCurrentHints, defHintsCount);
    Save();
}

void HintsModel::Save() { engine::SettingsStore::Current().SetInt(kCurrentHints, currentHints); }
