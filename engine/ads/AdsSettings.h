#pragma once
#include <string>
#include <vector>

namespace engine::ads {

// The local ad network: house ads for the game itself, with a made-up market around them.
struct LocalNetworkSettings {
    double fillRate = 0.9;        // chance that a load is filled (0…1)
    double latency = 1.0;         // seconds from a load request to its answer
    double countdown = 5.0;       // seconds a rewarded video runs before its close button is live
    double autoClose = 3.0;       // seconds after the countdown the video closes by itself; 0: never
    double bannerRefresh = 30.0;  // seconds between banner reloads
    // Decides loads in turn, repeating: 'o' filled, 'x' failed, '?' by the fill rate. Empty: all by
    // the fill rate.
    std::string failurePattern;
    std::string country = "US";
    std::vector<std::string> networks{"Tumblestar House"};
    std::vector<std::string> precisions{"exact"};
    double revenueMin = 0.004;  // dollars per impression, drawn uniformly
    double revenueMax = 0.02;
    std::string inventory = "Ads/Inventory";  // the house-ad list in the assets folder
};

// The mediation layer's start-up values; the game reads them from its configuration file.
struct AdsSettings {
    std::string sdkKey;
    std::string bannerUnit = "house-banner";
    std::vector<std::string> rewardedUnits{"house-rewarded-a", "house-rewarded-b"};
    bool debug = false;
    std::string revenueUrl;  // empty: revenue reports are logged and not sent
    // Where revenueUrl came from, for messages ("config.toml: key \"ads.revenue_url\""); empty
    // when it is not from a file.
    std::string revenueUrlOrigin;
    LocalNetworkSettings local;
};

}  // namespace engine::ads
