/*
 * Lists and loads the level files of the custom levels' folder. Listing and loading share one
 * reading path, so a file listed without an error has passed the same checks that starting it
 * runs. That path reads the file as the editor does, then as a template, and checks its physics.
 * The first failure throws; List turns that into the entry's error text, while Load passes it on.
 */
#include "game/Level/CustomLevels.h"

#include <algorithm>

#include "engine/assets/DocumentReader.h"
#include "engine/assets/Template.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBudget.h"
#include "game/Level/LevelDocument.h"

namespace {

std::string Shown(const std::filesystem::path& file) { return "levels/" + file.filename().string(); }

std::shared_ptr<engine::Template> Read(const std::filesystem::path& file, LevelDocument* level) {
    const std::string shown = Shown(file);
    engine::Json doc = engine::DocumentReader::ParseFile(file, shown);
    // The editor's own reading first: it names what the editor could not show.
    LevelDocument d = LevelDocument::FromJson(doc, shown);
    // The draft mark is the editor's; the template reader knows the verifier's keys only.
    doc.erase("draft");
    auto t = std::make_shared<engine::Template>(engine::DocumentReader::ReadTemplate(doc, shown));
    engine::PhysicsBudget::Check(t->prototype(), shown);
    // Filled only after the checks have passed, so a failed read leaves the caller's document
    // untouched.
    if (level) *level = std::move(d);
    return t;
}

}  // namespace

std::shared_ptr<engine::Template> CustomLevels::Load(const std::filesystem::path& file) { return Read(file, nullptr); }

std::vector<CustomLevelEntry> CustomLevels::List() {
    std::vector<CustomLevelEntry> out;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return out;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        if (e.path().extension() != ".json" || !e.is_regular_file(ec)) continue;
        CustomLevelEntry entry;
        entry.file = e.path();
        entry.name = e.path().stem().string();
        try {
            LevelDocument d;
            Read(entry.file, &d);
            entry.note = d.note;
            entry.draft = d.draft;
        } catch (const engine::Error& err) { entry.error = err.what(); }
        out.push_back(std::move(entry));
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

// Counts up from 1 until no file has the name: with "Level 1.json" and "Level 3.json" present it
// returns "Level 2". It creates nothing, so asking twice before saving gives the same name.
std::string CustomLevels::NewName() {
    for (int n = 1;; ++n) {
        std::string name = "Level " + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(FileOf(name), ec)) return name;
    }
}
