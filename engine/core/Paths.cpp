/*
 * Locates the assets folder and the user's data folder. An explicitly given folder wins; otherwise
 * FindAssets searches around the executable and DataFolder asks the environment through
 * UserFolder, and both throw when that yields nothing.
 */
#include "engine/core/Paths.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/Error.h"

namespace engine {

namespace fs = std::filesystem;

fs::path Paths::ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path Paths::FindAssets(const fs::path& given) {
    if (!given.empty()) {
        if (!fs::is_directory(given)) throw Error("assets folder " + given.string() + " does not exist");
        return fs::absolute(given);
    }
    const fs::path dir = ExecutableDir();
    // The first match wins. With the executable in /opt/x/bin the second candidate is
    // /opt/x/assets. A folder without Scenes inside is passed over, so an unrelated "assets" is
    // not picked.
    for (const fs::path& c : {dir / "assets", dir.parent_path() / "assets", dir.parent_path() / "share/games/tumblestar",
                              dir.parent_path() / "share/tumblestar/assets"})
        if (fs::is_directory(c / "Scenes")) return c;
    throw Error("no assets folder found beside " + dir.string() + "; give one with --assets");
}

fs::path Paths::UserFolder(const char* variable, const char* underHome) {
    // A variable set to an empty string counts as unset.
    if (const char* x = std::getenv(variable); x && *x) return fs::path(x) / "tumblestar";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / underHome / "tumblestar";
    return {};
}

fs::path Paths::DataFolder(const fs::path& given) {
    if (!given.empty()) return given;
    if (fs::path p = UserFolder("XDG_DATA_HOME", ".local/share"); !p.empty()) return p;
    throw Error("cannot tell the data folder: neither XDG_DATA_HOME nor HOME is set; give one with --data-dir");
}

}  // namespace engine
