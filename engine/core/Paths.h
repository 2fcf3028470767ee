#pragma once
#include <filesystem>

namespace engine {

// Where content and user data live.
class Paths {
public:
    // The assets folder: given, else "assets" beside the executable, one level up, or in
    // share/tumblestar of an installed tree. A build tree links its "assets" to the checkout's.
    static std::filesystem::path FindAssets(const std::filesystem::path& given = {});
    // The user's data folder: given, else $XDG_DATA_HOME/tumblestar, else ~/.local/share/tumblestar.
    static std::filesystem::path DataFolder(const std::filesystem::path& given = {});
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
