#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Error.h"

namespace engine {

// Where an asset is being loaded from.
struct AssetSource {
    std::string resourcePath;         // as asked for, "Levels/3"
    std::filesystem::path assetsDir;  // the assets folder
    // The file of the resource path with the extension, "…/assets/Levels/3.json"; a path that
    // already has the extension is kept.
    std::filesystem::path File(const std::string& extension) const;
    // The path shown in messages, relative to the assets folder: "Levels/3.json".
    std::string Shown(const std::string& extension) const;
};

// Loads assets by path relative to the assets folder, once each, and keeps them; the running
// engine's is a module.
class Resources final : public EngineModule {
  public:
    explicit Resources(Engine& engine);

    // Of the running engine.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);

    template <class T>
    std::shared_ptr<T> Get(const std::string& path) {
        const auto key = std::make_pair(std::type_index(typeid(T)), Normalise(path));
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> a = T::LoadAsset(AssetSource{key.second, assetsDir_});
        a->resourcePath_ = key.second;
        cache_[key] = a;
        return a;
    }
    // Keeps `a` for `path` from now on, in place of what was read before (its file changed while
    // the game runs).
    template <class T>
    void Replace(const std::string& path, std::shared_ptr<T> a) {
        const auto key = std::make_pair(std::type_index(typeid(T)), Normalise(path));
        a->resourcePath_ = key.second;
        cache_[key] = std::move(a);
    }
    void Clear() { cache_.clear(); }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    // Rejects paths that leave the assets folder; trims a leading "./" or "/".
    static std::string Normalise(const std::string& path);

  private:
    std::filesystem::path assetsDir_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
};

Resources& CurrentResources();

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    return CurrentResources().Get<T>(path);
}

}  // namespace engine
