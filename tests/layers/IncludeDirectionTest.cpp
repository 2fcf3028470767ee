// The layers are held by reading every #include of the sources: app → game → framework → engine →
// libraries, each including only what lies below it, and each library only where it belongs.
// Inside the engine, the framework and the game, each folder stands on a floor of its own layer
// and includes only folders below it, so no folders include each other in a loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The target is kept as written between its delimiters. Angled and quoted includes are held to
// different rules, so the form is kept too; lines count from 1.
struct Include {
    std::string target;
    bool angled = false;
    int line = 0;
};

// `#include <x>` or `#include "x"`, spaces allowed around the `#`.
std::vector<Include> ReadIncludes(const std::string& text) {
    // Works on the text line by line without a preprocessor: an include inside an #if branch
    // counts whether or not the branch is taken, while one behind // is passed over because its
    // first character is not #.
    std::vector<Include> out;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') continue;
        i = line.find_first_not_of(" \t", i + 1);
        // Only the first seven letters are compared, so include_next gets past this line, but its
        // underscore then fails the delimiter check below.
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        i = line.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) continue;
        const char close = line[i] == '<' ? '>' : '"';
        const size_t end = line.find(close, i + 1);
        if (end == std::string::npos) continue;
        out.push_back({line.substr(i + 1, end - i - 1), line[i] == '<', n});
    }
    return out;
}

// Searching backwards from position 0 can match only at the very start, so a mismatch doesn't scan
// the rest of the string.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Layer rank of a path inside the tree, -1 outside the layers.
int Rank(const std::string& path) {
    // A higher rank may include a lower one. The slash is part of each prefix, so a folder such as
    // "gametools/" is not taken for the game.
    if (StartsWith(path, "engine/")) return 0;
    if (StartsWith(path, "framework/")) return 1;
    if (StartsWith(path, "game/")) return 2;
    if (StartsWith(path, "app/")) return 3;
    return -1;
}

// Each layer's folders, ground floor first: a folder includes only folders on floors below its
// own, never one beside it. A folder not listed here (a new one) stands above the listed ones; the
// files at a layer's root (which name every part of it) and the engine's frontend stand above
// everything.
using Floors = std::vector<std::vector<std::string>>;

// A folder's floor is its index in the outer list: in the engine "math" is 0, "core" 1 and
// "assets" 3. Folders within one pair of braces share a floor and may not include each other, so
// moving a name changes both what it may include and who may include it.
const Floors& FloorsOf(const std::string& layer) {
    static const Floors engine = {
        {"math"},
        {"core"},
        {"di", "crypto", "haptics", "platform", "http"},
        {"assets"},
        {"scene", "services", "audio", "render"},
        {"physics"},
        {"physics2d", "input"},
        {"ui"},
        {"ads"},
    };
    static const Floors framework = {
        {"Interfaces", "Security"},    {"Utility"},  {"Common"}, {"Managers", "Models", "Views"},
        {"Controllers", "Components"}, {"Contexts"},
    };
    static const Floors game = {
        {"Configs", "Interfaces", "Components"},
        {"Models"},
        {"Level"},
        {"Effects", "Hints"},
        {"Touch", "Ads"},
        {"Feedback", "Views"},
        {"Controllers"},
        {"Commands", "Editor"},
        {"Common"},
        {"Contexts"},
    };
    // For the app and anything outside the layers, which have no floors.
    static const Floors none;
    if (layer == "engine") return engine;
    if (layer == "framework") return framework;
    if (layer == "game") return game;
    return none;
}

std::string LayerOf(const std::string& path) { return path.substr(0, path.find('/')); }

// The folder right under the layer's own ("" for a file at the layer's root).
std::string FolderOf(const std::string& path) {
    // Only the first folder counts: "framework/Managers/Event/EventManager.h" gives "Managers", so
    // subfolders of one folder may include each other freely. For a path without a slash, npos + 1
    // wraps to 0 and the result is "".
    const std::string rest = path.substr(path.find('/') + 1);
    const size_t slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

// Listed folders get their index, unlisted ones 100, the engine's backend 900 and files at a
// layer's root 1000. The lists must stay shorter than 100 floors for this order to hold.
int Floor(const std::string& path) {
    const std::string folder = FolderOf(path);
    if (folder.empty()) return 1000;
    if (LayerOf(path) == "engine" && folder == "backend") return 900;
    const Floors& floors = FloorsOf(LayerOf(path));
    for (size_t f = 0; f < floors.size(); ++f)
        for (const auto& name : floors[f])
            if (name == folder) return static_cast<int>(f);
    return 100;
}

// Where a third-party header may be included: the folder prefix that owns it, or "" for anywhere.
struct LibraryRule {
    std::vector<std::string> prefixes;  // of the header's path
    const char* owner;
    const char* name;
};

// Prefixes match the start of the header's path, so "SDL_" covers SDL_mixer.h as well. A header
// that no rule names, such as <vector> or <glm/glm.hpp>, may be included anywhere.
const std::vector<LibraryRule>& LibraryRules() {
    static const std::vector<LibraryRule> rules = {
        {{"SDL2/", "SDL.h", "SDL_"}, "engine/backend/sdl/", "SDL"},
        {{"GL/", "GLES", "glad/", "KHR/"}, "engine/backend/sdl/", "OpenGL"},
        {{"imgui", "backends/imgui"}, "engine/backend/sdl/", "Dear ImGui"},
        {{"btBulletDynamicsCommon.h", "btBulletCollisionCommon.h", "BulletCollision/", "BulletDynamics/", "LinearMath/"},
         "engine/",
         "Bullet"},
        {{"box2d/"}, "engine/", "Box2D"},
        {{"sqlite3"}, "engine/", "SQLite"},
        {{"curl/"}, "engine/", "libcurl"},
        {{"openssl/"}, "engine/", "OpenSSL"},
        {{"tweeny"}, "engine/", "tweeny"},
        {{"spdlog/"}, "engine/", "spdlog"},
        {{"toml++/"}, "engine/", "toml++"},
        {{"stb_", "stb/"}, "engine/", "stb"},
        {{"httplib"}, "engine/", "cpp-httplib"},
        {{"CLI/"}, "app/", "CLI11"},
        {{"gtest/", "gmock/", "benchmark/"}, "tests/", "the test libraries"},
    };
    return rules;
}

// Every fault of one file's includes, one line each ("file:line: reason"); none when it keeps the layers.
std::vector<std::string> Faults(const std::string& path, const std::string& text) {
    // A quoted include goes through one else-if chain and so yields at most one fault, the first
    // that fits: not written from the root, up a layer, into the backend, then up or sideways
    // among folders.
    std::vector<std::string> out;
    const int rank = Rank(path);
    const bool inBackend = StartsWith(path, "engine/backend/");
    for (const Include& inc : ReadIncludes(text)) {
        const std::string where = path + ":" + std::to_string(inc.line) + ": " + inc.target;
        // Angled includes are held to the library rules only. A library header in quotes goes on
        // to the layer rules and, having no rank, is reported as not written from the root.
        if (inc.angled) {
            for (const LibraryRule& r : LibraryRules())
                for (const std::string& prefix : r.prefixes)
                    if (StartsWith(inc.target, prefix) && !StartsWith(path, r.owner)) {
                        // Leaves the prefix loop only: a rule reports an include once, and the
                        // remaining rules are still tried.
                        out.push_back(where + " (" + r.name + " belongs to " + r.owner + " only)");
                        break;
                    }
            continue;
        }
        const int to = Rank(inc.target);
        // Catches paths relative to the including file: "Log.h" has no rank, even from inside
        // engine/core.
        if (to < 0) {
            out.push_back(where + " (includes are written from the tree's root)");
        } else if (to > rank) {
            out.push_back(where + " (points up)");
        } else if (StartsWith(inc.target, "engine/backend/") && !inBackend && rank == 0) {
            // The floors alone would not hold this: a file at the engine's root stands on 1000,
            // above the backend's 900, and would be let through.
            out.push_back(where + " (the engine never includes its frontend)");
        } else if (rank == to && rank <= 2 && FolderOf(path) != FolderOf(inc.target)) {
            // Reached only for two different folders of the same layer. From game/Level (2) to
            // game/Effects (3) points up; from game/Effects to game/Hints (both 3) points
            // sideways. Unlisted folders all stand on 100, where the sideways rule is not applied.
            const int from = Floor(path), at = Floor(inc.target);
            const std::string layer = LayerOf(path);
            if (at > from)
                out.push_back(where + " (points up among the " + layer + "'s folders)");
            else if (at == from && from < 100)
                out.push_back(where + " (points sideways among the " + layer + "'s folders)");
        }
    }
    return out;
}

TEST(IncludeDirection, TheCheckerCatchesEachKindOfFault) {
    struct Case {
        const char* file;
        const char* text;
        size_t faults;
    };
    // Faults takes the path and the text as strings, so these files need not exist. A new rule or
    // a moved folder needs a row that breaks it and one that keeps it.
    const Case cases[] = {
        {"engine/core/Engine.cpp", "#include \"engine/core/Log.h\"\n#include <vector>\n#include <glm/glm.hpp>\n", 0},
        {"engine/core/Engine.cpp", "#include \"framework/Managers/Event/EventManager.h\"\n", 1},
        {"framework/Utility/Converter.cpp", "#include \"game/Common/GlobalVars.h\"\n", 1},
        {"game/Level/Hero.cpp", "  #  include \"app/App.h\"\n", 1},
        {"app/App.cpp", "#include \"game/Contexts/ContextMain.h\"\n#include \"engine/backend/sdl/Window.h\"\n", 0},
        {"engine/render/RenderWorld.cpp", "#include \"engine/backend/sdl/Window.h\"\n", 1},
        {"engine/render/RenderWorld.cpp", "#include <SDL2/SDL.h>\n#include <GL/glew.h>\n#include <imgui.h>\n", 3},
        {"engine/backend/sdl/Window.cpp",
         "#include <SDL.h>\n#include <SDL_mixer.h>\n#include <GL/glew.h>\n#include <imgui.h>\n#include "
         "<backends/imgui_impl_sdl.h>\n",
         0},
        {"framework/X.cpp", "#include <btBulletDynamicsCommon.h>\n#include <spdlog/spdlog.h>\n#include <sqlite3.h>\n", 3},
        {"game/X.cpp", "#include <box2d/box2d.h>\n#include <tweeny/tweeny.h>\n#include <nlohmann/json.hpp>\n", 2},
        {"engine/services/X.cpp", "#include <sqlite3.h>\n#include <toml++/toml.h>\n#include <curl/curl.h>\n", 0},
        {"game/X.cpp", "#include <CLI/CLI.hpp>\n", 1},
        {"engine/core/X.cpp", "#include \"Log.h\"\n", 1},
        {"engine/core/Engine.cpp", "#include \"engine/scene/SceneManager.h\"\n#include \"engine/math/Ray.h\"\n", 1},
        {"engine/physics/Collider.cpp", "#include \"engine/physics2d/Collider2D.h\"\n", 1},
        {"engine/render/Camera.cpp", "#include \"engine/audio/AudioClip.h\"\n", 1},
        {"engine/ui/Button.cpp", "#include \"engine/input/Input.h\"\n#include \"engine/core/Log.h\"\n", 0},
        {"engine/EngineComponents.cpp", "#include \"engine/ui/Button.h\"\n#include \"engine/physics2d/Rigidbody2D.h\"\n", 0},
        {"engine/http/HttpClient.cpp", "#include \"engine/core/Log.h\"\n", 0},
        {"engine/ui/Button.cpp", "#include \"engine/http/HttpClient.h\"\n", 0},
        {"engine/http/HttpClient.cpp", "#include \"engine/ui/Button.h\"\n", 1},
        {"engine/http/HttpClient.cpp", "#include \"engine/di/Container.h\"\n", 1},
        {"engine/ads/AdMediation.cpp", "#include \"engine/ui/Button.h\"\n#include \"engine/services/SettingsStore.h\"\n", 0},
        {"engine/ui/Button.cpp", "#include \"engine/ads/AdMediation.h\"\n", 1},
        {"framework/Managers/AudioSystem.cpp",
         "#include \"framework/Interfaces/IAudioSystem.h\"\n#include \"framework/Common/BaseBehavior.h\"\n", 0},
        {"framework/Interfaces/IAudioSystem.h", "#include \"framework/Managers/SoundEnum.h\"\n", 1},
        {"framework/Views/LoaderView.h", "#include \"framework/Controllers/Loader/ILoadingProgressListener.h\"\n", 1},
        {"framework/Managers/X.h", "#include \"framework/Views/LoaderView.h\"\n", 1},
        {"framework/Managers/Event/EventManager.h", "#include \"framework/Managers/States/StateManager.h\"\n", 0},
        {"framework/FrameworkComponents.cpp", "#include \"framework/Controllers/Loader/DummyLoader.h\"\n", 0},
        {"game/Ads/AdsButton.cpp", "#include \"game/Contexts/ContextMain.h\"\n#include \"game/Commands/LoadLevelCommand.h\"\n",
         2},
        {"game/Ads/AdsButton.cpp", "#include \"game/Interfaces/ILoadLevelCommand.h\"\n#include \"game/Models/LevelModel.h\"\n",
         0},
        {"game/Level/GameControlModel.cpp", "#include \"game/Editor/LevelEditor.h\"\n", 1},
        {"game/Effects/Wobble.cpp", "#include \"game/Hints/HintView.h\"\n", 1},
        {"game/NewFolder/X.cpp", "#include \"game/Contexts/ContextMain.h\"\n#include \"game/Level/Hero.h\"\n", 0},
        {"game/Level/Hero.cpp", "#include \"game/NewFolder/X.h\"\n", 1},
        {"game/GameComponents.cpp", "#include \"game/Contexts/ContextMain.h\"\n", 0},
    };
    for (const Case& c : cases) {
        const auto faults = Faults(c.file, c.text);
        // Only the number of faults is compared, not their reasons; the path and the text are
        // printed to find the row.
        EXPECT_EQ(faults.size(), c.faults) << c.file << "\n" << c.text;
    }
}

TEST(IncludeDirection, EverySourceIncludesOnlyWhatLiesBelowIt) {
    const fs::path root = TS_SOURCE_DIR;
    std::vector<std::string> faults;
    size_t files = 0;
    // The tests' own folder is not walked, so a test library included in one of these four layers
    // is a fault.
    for (const char* layer : {"engine", "framework", "game", "app"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / layer)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
            // Read as bytes. A carriage return at a line's end comes after the closing delimiter
            // and so never gets into the target.
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            // The path is made relative to the root and written with forward slashes on every
            // platform, because the ranks and the library owners are matched as such prefixes.
            for (auto& f : Faults(fs::relative(e.path(), root).generic_string(), text.str())) faults.push_back(f);
        }
    }
    // Without this floor, a walk that found few or no sources would pass with no faults.
    EXPECT_GT(files, 300u);
    // The faults are gathered into one message, so a single run lists them all.
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
