#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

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
    void Clear() {
        cache_.clear();
        watched_.clear();
    }

    // Files of the assets that reload in place (images, sounds), looked at in turn: each call
    // looks at enough of them that all are seen once every `callsPerRound` calls. A changed file is
    // read again into its asset; one that does not read leaves the asset as it was. Returns the
    // paths reloaded by this call.
    std::vector<std::string> ReloadChanged(std::size_t callsPerRound);
    // Why files that changed could not be read again, until they read ("Textures/x.png: ...").
    std::vector<std::string> reloadErrors() const;
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    // Rejects paths that leave the assets folder; trims a leading "./" or "/".
    static std::string Normalise(const std::string& path);

  private:
    struct Watched {
        std::weak_ptr<Asset> asset;
        std::filesystem::path file;
        std::string shown;
        std::int64_t stamp[3] = {0, 0, 0};  // seconds and nanoseconds of the last write, size
        std::string error;
    };
    void Rewatch();

    std::filesystem::path assetsDir_;
    std::vector<Watched> watched_;
    std::size_t nextWatched_ = 0;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
};

Resources& CurrentResources();

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    return CurrentResources().Get<T>(path);
}

}  // namespace engine
