/*
 * Turns the taps counted in an attempt into a star rating and stores it only when it beats the
 * level's best.
 */
#include "game/Models/StarsModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"

int StarsModel::Rate(int taps, int parTaps, bool hintUsed) {
    // With par 3, 4 taps are 1 over and give 2 stars; 9 taps clamp to 2 over and give 1, which a
    // hint cannot lower.
    const int over = std::clamp(taps - std::max(0, parTaps), 0, 2);
    return std::max(1, kMost - over - (hintUsed ? 1 : 0));
}

const StarsModel::Rating& StarsModel::RateWin(int level, int parTaps, bool hintUsed) {
    last_ = Rating{level, Rate(taps_, parTaps, hintUsed), taps_, parTaps, hintUsed, false};
    if (level > 0) {
        // An unusable stored value reads as 0 here, so the next win replaces it.
        const int before = Best(level);
        if (last_.stars > before) {
            last_.newBest = true;
            engine::SettingsStore::Current().SetInt(Key(level), last_.stars);
        }
    }
    return last_;
}

int StarsModel::Best(int level) const {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    const std::string key = Key(level);
    if (!store.HasKey(key)) return 0;
    const int v = store.GetInt(key, 0);
    if (store.IsUnreadable(key) || v < 1 || v > kMost) {
        engine::Log::Warningf("stored \"{}\" does not read as 1 … {} stars; the level shows none until it is won again", key,
                              kMost);
        return 0;
    }
    return v;
}
