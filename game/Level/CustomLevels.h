#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Template;
}

// A level made in the editor, as the custom levels' page lists it.
struct CustomLevelEntry {
    std::filesystem::path file;
    std::string name;   // the file's name without ".json"
    std::string error;  // why it does not read; empty when it does
    std::string note;
    bool draft = false;  // saved although a check failed
    bool ok() const { return error.empty(); }
};

// The player's own levels: one level document a file in `<data folder>/levels/`, read whenever
// asked, so a file dropped into the folder shows up at the next listing. They are played like the
// shipped levels but keep no progress.
class CustomLevels {
  public:
    // Set by the application before the main scene loads; empty: the game has no custom levels.
    static inline std::filesystem::path folder;

    // Every "*.json" of the folder by name; a file that does not read is listed with its error.
    // Needs the running engine (items are instances of its templates).
    static std::vector<CustomLevelEntry> List();
    // The level's template, read now; a ContentError naming the file, the place and the reason
    // when it does not read.
    static std::shared_ptr<engine::Template> Load(const std::filesystem::path& file);
    // The file of a level name in the folder.
    static std::filesystem::path FileOf(const std::string& name) { return folder / (name + ".json"); }
    // A name for a new level: "Level N" with the first N not taken.
    static std::string NewName();
};
