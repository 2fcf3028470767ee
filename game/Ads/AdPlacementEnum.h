#pragma once
#include <map>
#include <string>

// Display names of the ad placements.
class AdPlacementEnum {
  public:
    std::map<std::string, std::string> ads;

    AdPlacementEnum() { ads.emplace("rewarded_video", "REWARDED VIDEO"); }

    // The display name of `key`, or "unknown".
    std::string GetPlacment(const std::string& key) const;
};
