/*
 * Turns resource paths into file paths under the assets folder, and cleans and checks the paths
 * themselves.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Engine.h"

namespace engine {

std::filesystem::path AssetSource::File(const std::string& extension) const {
    std::filesystem::path p = assetsDir / resourcePath;
    // "Levels/3" with ".json" becomes "Levels/3.json", but "Levels/1.5" already counts as having
    // the extension ".5" and stays as it is.
    if (p.extension().empty()) p += extension;
    return p;
}

std::string AssetSource::Shown(const std::string& extension) const {
    std::filesystem::path p(resourcePath);
    if (p.extension().empty()) p += extension;
    return p.generic_string();
}

std::string Resources::Normalise(const std::string& path) {
    std::string p = path;
    while (p.rfind("./", 0) == 0) p.erase(0, 2);
    while (!p.empty() && p[0] == '/') p.erase(0, 1);
    if (p.empty()) throw Error("empty resource path");
    // Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : std::filesystem::path(p))
        if (part == "..") throw Error("resource path \"" + path + "\" leaves the assets folder");
    return p;
}

Resources::Resources(Engine& engine) : assetsDir_(engine.assetsDir()) {}

Resources& CurrentResources() { return Engine::Current().Module<Resources>(); }

}  // namespace engine
