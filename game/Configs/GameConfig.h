#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

// The game's configuration asset ("Configs/GameConfig" → Configs/GameConfig.json): the number of
// levels, numbered 1 … maxLevel.
class GameConfig : public engine::Asset {
  public:
    // Level templates are files Levels/1 … Levels/maxLevel; far more than a game ships would
    // only make the map and the verifier walk numbers that hold nothing.
    static constexpr std::int32_t kMostLevels = 10000;

    std::int32_t maxLevel = 0;

    // {"maxLevel": <whole number from 1 to kMostLevels>}; anything else is a ContentError naming the file and the key.
    static std::shared_ptr<GameConfig> LoadAsset(const engine::AssetSource& source);
};
