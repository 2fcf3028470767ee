/*
 * Decides which level the editor starts with and where it saves, then opens it.
 * ResolveEditorTarget sorts the target into nothing, a shipped level's number or a file path, and
 * throws an engine::Error for a combination that is not allowed. OpenEditor resolves first and
 * opens after, so an error comes before the editor is touched.
 */
#include "game/Editor/EditorTarget.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/FileRead.h"
#include "game/Level/CustomLevels.h"
#include "game/Editor/LevelCheck.h"

LevelDocument NewLevelDocument() {
    LevelDocument d;
    LevelItem backdrop;
    backdrop.kind = "Backdrop";
    backdrop.name = "Backdrop";
    d.items.push_back(backdrop);
    return d;
}

namespace {

LevelDocument Read(const std::filesystem::path& file) {
    return LevelDocument::FromText(engine::ReadFile(file, engine::FileKinds::kLevel), file.string());
}

// A checkout keeps the level script beside the assets.
bool InCheckout(const std::filesystem::path& assets) {
    std::error_code ec;
    // For assets in /x/game/assets this looks for /x/game/scripts/make_levels.py. A path that
    // cannot be examined counts as no checkout.
    return std::filesystem::exists(std::filesystem::absolute(assets, ec).parent_path() / "scripts" / "make_levels.py", ec);
}

}  // namespace

EditorTarget ResolveEditorTarget(const std::string& target, bool shipped, const std::filesystem::path& assets) {
    EditorTarget t;
    std::error_code ec;
    // At most six digits keeps stoi below in range; a longer run of digits is treated as a file
    // path.
    const bool number = !target.empty() && target.size() <= 6 && std::all_of(target.begin(), target.end(), ::isdigit);
    if (target.empty()) {
        if (shipped) throw engine::Error("--edit-shipped goes with a shipped level's number, as in --edit 3 --edit-shipped");
        t.document = NewLevelDocument();
        t.saveTo = CustomLevels::FileOf(CustomLevels::NewName());
        return t;
    }
    if (number) {
        // Going through a number drops leading zeros, so "003" finds 3.json.
        const std::filesystem::path file = assets / "Levels" / (std::to_string(std::stoi(target)) + ".json");
        if (!std::filesystem::is_regular_file(file, ec))
            throw engine::Error("--edit " + target + ": there is no shipped level " + target);
        // Asked after the level is known to exist, so a wrong number gets the message about the
        // number.
        if (shipped && !InCheckout(assets))
            throw engine::Error(
                "--edit-shipped changes the shipped levels, which only a checkout of the game may do (here they are installed)");
        t.saveTo = shipped ? file : CustomLevels::FileOf("Level " + std::to_string(std::stoi(target)));
        // For target "3" without shipped, saving goes to the "Level 3" copy in either case;
        // reading takes that copy when it exists and the shipped 3.json the first time.
        t.readFrom = !shipped && std::filesystem::exists(t.saveTo, ec) ? t.saveTo : file;
        t.document = Read(t.readFrom);
        return t;
    }
    if (shipped) throw engine::Error("--edit-shipped goes with a shipped level's number, not a file");
    t.saveTo = target;
    if (std::filesystem::exists(t.saveTo, ec)) {
        t.readFrom = t.saveTo;
        t.document = Read(t.saveTo);
    } else {
        // readFrom stays empty here, which marks the level as new.
        t.document = NewLevelDocument();
    }
    return t;
}

void SetUpEditorChecks(const std::filesystem::path& assets) {
    // The checks run in a verifier process of this very program.
    std::error_code ec;
    // If the link cannot be read, program is left empty and LevelCheck::Start reports that no
    // verifier is set up.
    LevelCheck::program = std::filesystem::read_symlink("/proc/self/exe", ec);
    LevelCheck::assets = std::filesystem::absolute(assets, ec);
}

void OpenEditor(const std::string& target, bool shipped, LevelEditorMode::From from) {
    EditorTarget t = ResolveEditorTarget(target, shipped, engine::Engine::Current().assetsDir());
    LevelEditorMode::Open(std::move(t.document), t.saveTo, from);
}
