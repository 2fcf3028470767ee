/*
 * Maps resource paths to files and, on Linux, reloads changed assets in place through inotify.
 * ReloadChanged first extends the watch list if the cache size has changed, then drains the
 * waiting events into per-file flags, and only then reloads the flagged assets. Elsewhere the
 * watch list stays empty, so nothing is reloaded.
 */
#include "engine/assets/Resources.h"

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::filesystem::path AssetSource::File(const std::string& extension) const {
    std::filesystem::path p = assetsDir / resourcePath;
    // "Levels/3" with ".json" becomes "Levels/3.json", while "Sprites/star.png" stays as it is.
    if (p.extension().empty()) p += extension;
    return p;
}

std::string AssetSource::Shown(const std::string& extension) const {
    std::filesystem::path p(resourcePath);
    if (p.extension().empty()) p += extension;
    return p.generic_string();
}

// The result is also the cache key, so "./Levels/3" and "/Levels/3" share one entry with
// "Levels/3". Only a whole ".." part is refused; a name like "a..b" passes.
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

#ifdef __linux__
// A file rewritten directly reports its close, and one renamed into place reports the move.
constexpr std::uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE;
#endif

Resources::~Resources() {
#ifdef __linux__
    if (notify_ >= 0) ::close(notify_);
#endif
}

// The size is recorded before anything can fail, so a failed setup is not retried on each call,
// only when the cache size changes again.
void Resources::Rewatch() {
    watchedOf_ = cache_.size();
#ifdef __linux__
    if (notify_ < 0) notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notify_ < 0) return;  // no watching: the files stay as first read
    for (const auto& entry : cache_) {
        const std::shared_ptr<Asset>& asset = entry.second;
        // An empty extension marks an asset that does not reload in place.
        if (!*asset->reloadExtension()) continue;
        // "Textures/x" and "Textures/x.png" are one image, watched once.
        const bool seen =
            std::any_of(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.asset.lock() == asset; });
        if (seen) continue;
        const AssetSource source{entry.first.second, assetsDir_};
        Watched w;
        w.asset = asset;
        w.file = source.File(asset->reloadExtension());
        w.shown = source.Shown(asset->reloadExtension());
        // The folder is watched, not the file: a file written anew under its name (an editor's
        // save, a script's rename) is seen too.
        w.folder = ::inotify_add_watch(notify_, w.file.parent_path().c_str(), kFileEvents);
        // An asset whose folder cannot be watched is left off the list, so the next Rewatch tries
        // it again.
        if (w.folder < 0) continue;
        watched_.push_back(std::move(w));
    }
#endif
}

std::size_t Resources::ReloadChanged() {
    if (cache_.size() != watchedOf_) Rewatch();
    std::size_t reloaded = 0;
#ifdef __linux__
    if (notify_ < 0) return 0;
    // Events of the folders since the last look; nothing waiting costs one call.
    for (;;) {
        const ssize_t n = ::read(notify_, events_, sizeof events_);
        // The descriptor is non-blocking, so an empty queue ends the loop with -1 instead of
        // waiting.
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(events_ + at);
            // Records vary in length: a 16-byte header with len 16 puts the next one 32 bytes on.
            // Advancing before the skip below keeps a nameless event from looping forever.
            at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            if (ev->len == 0) continue;
            const std::string_view name(ev->name);
            // Files in one folder share a watch number, so the name must match too. Several events
            // for one file set one flag and cause one reload.
            for (Watched& w : watched_)
                if (w.folder == ev->wd && w.file.filename() == name) w.changed = true;
        }
    }
#endif
    for (Watched& w : watched_) {
        if (!w.changed) continue;
        // Cleared before the attempt, so a file that fails to load waits for its next event.
        w.changed = false;
        const auto asset = w.asset.lock();
        if (!asset) continue;
        try {
            asset->Reload(AssetSource{asset->resourcePath(), assetsDir_});
            // Reached only if Reload did not throw.
            asset->Revised();
            w.error.clear();
            ++reloaded;
            Log::Infof("{} changed: read again", w.shown);
        } catch (const Error& e) {
            // The same error is logged once in a row, but stays stored for reloadError.
            if (w.error != e.what()) Log::Warningf("{} changed but stays as it was: {}", w.shown, e.what());
            w.error = e.what();
        }
    }
    return reloaded;
}

// Returns the first error in watch order. The reference points into the watch list, so copy the
// text before reloading or clearing.
const std::string& Resources::reloadError() const {
    static const std::string none;
    for (const Watched& w : watched_)
        if (!w.error.empty()) return w.error;
    return none;
}

Resources& CurrentResources() { return Engine::Current().Module<Resources>(); }

}  // namespace engine
