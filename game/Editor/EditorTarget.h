#pragma once
#include <filesystem>
#include <string>

#include "game/Editor/LevelEditorMode.h"

// Where `--edit [N | FILE]` opens the editor and where its Save writes. A number is a shipped
// level: its custom copy in the player's folder ("Level N.json", carried on when it is there),
// or with `shipped` the shipped file itself, which only a checkout may change (the level script
// writes the shipped levels; an installed game's are read-only). A path is that file, new when it
// does not exist; nothing is a new level in the player's folder.
struct EditorTarget {
    LevelDocument document;
    std::filesystem::path saveTo;
    std::filesystem::path readFrom;  // empty for a new level
};
EditorTarget ResolveEditorTarget(const std::string& target, bool shipped, const std::filesystem::path& assets);

// The editor's background checks play in this program's own verifier, on these assets.
void SetUpEditorChecks(const std::filesystem::path& assets);
// A level with nothing but its backdrop.
LevelDocument NewLevelDocument();
// Opens the editor on a target as ResolveEditorTarget reads it; the main scene is loaded. A
// target that does not read is an error naming it.
void OpenEditor(const std::string& target, bool shipped, LevelEditorMode::From from);
