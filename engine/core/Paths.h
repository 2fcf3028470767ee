#pragma once
#include <filesystem>

namespace engine {

// Where content and user data live.
class Paths {
  public:
    // The assets folder: given, else "assets" beside the executable, one level up, or in
    // share/games/tumblestar of an installed tree (games/tumblestar beside share/). A build tree
    // links its "assets" to the checkout's.
    static std::filesystem::path FindAssets(const std::filesystem::path& given = {});
    // The user's data folder: given, else $XDG_DATA_HOME/tumblestar, else ~/.local/share/tumblestar.
    static std::filesystem::path DataFolder(const std::filesystem::path& given = {});
    // The game's folder of one XDG kind: $<variable>/tumblestar, else ~/<underHome>/tumblestar;
    // empty when neither the variable nor HOME is set.
    //   UserFolder("XDG_CONFIG_HOME", ".config"), UserFolder("XDG_DATA_HOME", ".local/share")
    static std::filesystem::path UserFolder(const char* variable, const char* underHome);
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
