/*
 * Reads the configuration's JSON into a new GameConfig, checking from the outside in: an object,
 * no foreign key, the key present, its value in range. The first failed check throws, so no
 * half-filled config is returned.
 */
#include "game/Configs/GameConfig.h"

#include <string>

#include "engine/assets/DocumentReader.h"
#include "engine/assets/Json.h"
#include "engine/core/Error.h"

std::shared_ptr<GameConfig> GameConfig::LoadAsset(const engine::AssetSource& source) {
    const std::string shown = source.Shown(".json");
    const engine::Json doc = engine::DocumentReader::ParseFile(source.File(".json"), shown);
    auto fail = [&](const std::string& why) { throw engine::ContentError(shown + ": " + why); };
    if (!doc.is_object()) fail(std::string("expected an object, got ") + engine::JsonKind(doc));
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "maxLevel") fail("unknown key \"" + it.key() + "\" (expected \"maxLevel\")");
    if (!doc.contains("maxLevel")) fail("\"maxLevel\" is missing");
    const engine::Json& m = doc["maxLevel"];
    // The range is checked on a 64-bit value, so 4294967297 is refused here instead of reaching
    // the 32-bit read below, where it would not fit.
    if (!m.is_number_integer() || m.get<long long>() < 1 || m.get<long long>() > GameConfig::kMostLevels)
        fail("\"maxLevel\" must be a whole number of levels from 1 to " + std::to_string(GameConfig::kMostLevels) + ", got " +
             m.dump());
    auto config = std::make_shared<GameConfig>();
    config->maxLevel = m.get<std::int32_t>();
    return config;
}
