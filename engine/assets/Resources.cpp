#include "engine/assets/Resources.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::filesystem::path AssetSource::File(const std::string& extension) const {
    std::filesystem::path p = assetsDir / resourcePath;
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
    for (const auto& part : std::filesystem::path(p))
        if (part == "..") throw Error("resource path \"" + path + "\" leaves the assets folder");
    return p;
}

Resources::Resources(Engine& engine) : assetsDir_(engine.assetsDir()) {}

namespace {

// One stat for the three: the files are looked at every few frames.
void StampOf(const std::filesystem::path& file, std::int64_t out[3]) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        out[0] = out[1] = out[2] = -1;
        return;
    }
    out[0] = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    out[1] = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    out[2] = static_cast<std::int64_t>(st.st_size);
}

}  // namespace

void Resources::Rewatch() {
    // What is watched already keeps its stamp; new reloadable assets join from how their file is now.
    std::vector<Watched> next;
    for (const auto& [key, asset] : cache_) {
        if (!*asset->reloadExtension()) continue;
        const bool seen = std::any_of(next.begin(), next.end(), [&](const Watched& w) { return w.asset.lock() == asset; });
        if (seen) continue;  // "Textures/x" and "Textures/x.png" are one image
        const AssetSource source{key.second, assetsDir_};
        auto old = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.asset.lock() == asset; });
        if (old != watched_.end()) {
            next.push_back(std::move(*old));
            continue;
        }
        Watched w;
        w.asset = asset;
        w.file = source.File(asset->reloadExtension());
        w.shown = source.Shown(asset->reloadExtension());
        StampOf(w.file, w.stamp);
        next.push_back(std::move(w));
    }
    watched_ = std::move(next);
    nextWatched_ = 0;
}

std::vector<std::string> Resources::ReloadChanged(std::size_t callsPerRound) {
    std::vector<std::string> reloaded;
    if (nextWatched_ >= watched_.size()) Rewatch();
    if (watched_.empty()) return reloaded;
    const std::size_t n =
        std::max<std::size_t>(1, (watched_.size() + callsPerRound - 1) / std::max<std::size_t>(1, callsPerRound));
    for (std::size_t i = 0; i < n && nextWatched_ < watched_.size(); ++i) {
        Watched& w = watched_[nextWatched_++];
        std::int64_t now[3];
        StampOf(w.file, now);
        if (std::equal(now, now + 3, w.stamp)) continue;
        std::copy(now, now + 3, w.stamp);
        const auto asset = w.asset.lock();
        if (!asset) continue;
        try {
            asset->Reload(AssetSource{asset->resourcePath(), assetsDir_});
            asset->Revised();
            w.error.clear();
            reloaded.push_back(w.shown);
            Log::Infof("{} changed: read again", w.shown);
        } catch (const Error& e) {
            if (w.error != e.what()) Log::Warningf("{} changed but stays as it was: {}", w.shown, e.what());
            w.error = e.what();
        }
    }
    return reloaded;
}

std::vector<std::string> Resources::reloadErrors() const {
    std::vector<std::string> out;
    for (const Watched& w : watched_)
        if (!w.error.empty()) out.push_back(w.error);
    return out;
}

Resources& CurrentResources() { return Engine::Current().Module<Resources>(); }

}  // namespace engine
