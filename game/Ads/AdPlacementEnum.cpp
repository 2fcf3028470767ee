/*
 * Looks the key up with find, so a miss adds no entry.
 */
#include "game/Ads/AdPlacementEnum.h"

std::string AdPlacementEnum::GetPlacment(const std::string& key) const {
    auto it = ads.find(key);
    return it == ads.end() ? "unknown" : it->second;
}
