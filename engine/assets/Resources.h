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
    ~Resources() override;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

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
        watchedOf_ = 0;
    }

    // The files of the assets that reload in place (images, sounds) are watched from their first
    // load: each call reads again those written since the last one into their assets (one that does
    // not read leaves its asset as it was) and returns how many were. With nothing written it makes
    // one system call and allocates nothing. Where the system cannot watch files it does nothing.
    std::size_t ReloadChanged();
    // Why a file that changed could not be read again ("Textures/x.png: ..."), until it reads;
    // empty when every one read.
    const std::string& reloadError() const;
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    // Rejects paths that leave the assets folder; trims a leading "./" or "/".
    static std::string Normalise(const std::string& path);

  private:
    struct Watched {
        std::weak_ptr<Asset> asset;
        std::filesystem::path file;
        std::string shown;
        int folder = -1;  // the watch on the file's folder
        bool changed = false;
        std::string error;
    };
    void Rewatch();

    std::filesystem::path assetsDir_;
    std::vector<Watched> watched_;
    std::size_t watchedOf_ = 0;  // entries of the cache when the watched list was last brought up to date
    int notify_ = -1;            // the system's file watch
    alignas(8) char events_[4096];
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
};

Resources& CurrentResources();

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    return CurrentResources().Get<T>(path);
}

}  // namespace engine
