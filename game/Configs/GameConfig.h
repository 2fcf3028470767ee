#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

// The game's configuration asset ("Configs/GameConfig" → Configs/GameConfig.json): the number of
// levels, numbered 1 … maxLevel.
class GameConfig : public engine::Asset {
public:
    std::int32_t maxLevel = 0;

    // {"maxLevel": <whole number ≥ 1>}; anything else is a ContentError naming the file and the key.
    static std::shared_ptr<GameConfig> LoadAsset(const engine::AssetSource& source);
};
