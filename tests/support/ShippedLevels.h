#pragma once
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

// The number of shipped levels, as the game's configuration asset gives it: tests about the last
// level and the ending follow the levels the game ships.
inline int ShippedLevels() {
    std::ifstream f(std::string(TS_SOURCE_ASSETS_DIR) + "/Configs/GameConfig.json");
    return nlohmann::json::parse(f).at("maxLevel").get<int>();
}
