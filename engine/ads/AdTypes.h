#pragma once
#include <string>

namespace engine::ads {

// What the mediation layer tells about one ad: who served it and what it paid.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0;            // in US dollars, for this impression
    std::string revenuePrecision;  // "exact", "estimated", "publisher_defined", …
    std::string creativeIdentifier;
};

struct AdError {
    int code = 0;
    std::string message;
};

// The reward of a rewarded video.
struct AdReward {
    std::string label;
    int amount = 0;
};

// Handed to the initialised handler; the country is the one the network sees the device in.
struct SdkConfiguration {
    std::string countryCode;
};

enum class BannerPosition { TopCenter, BottomCenter };

}  // namespace engine::ads
