#include "app/AppConfig.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {

// The checks name the key only; a protected key's value never reaches a message.
void SixteenBytes(const std::string& v) {
    if (v.size() != 16) throw engine::Error("must be 16 bytes of text, got " + std::to_string(v.size()));
}

void NotEmpty(const std::string& v) {
    if (v.empty()) throw engine::Error("must not be empty");
}

}  // namespace

void AppConfig::Declare(engine::ConfigFile& f) {
    f.Add("log_level", logLevel, "debug, info, warning, error or off (--log-level wins)",
          [](const std::string& v) { engine::Log::ParseLevel(v); });
    f.Add("data_dir", dataDir, "folder of the settings store (--data-dir wins)");
    f.Add("window.ui_scale", window.uiScale, "scale of the labels and the developer overlay, 0.5 to 4", [](double v) {
        if (!(v >= 0.5 && v <= 4)) throw engine::Error("must be between 0.5 and 4");
    });
    f.Add("window.vsync", window.vsync, "wait for the display's refresh between frames");
    f.Add("window.msaa", window.msaa, "samples per pixel for smooth edges: 0, 2, 4 or 8", [](std::int64_t v) {
        if (v != 0 && v != 1 && v != 2 && v != 4 && v != 8) throw engine::Error("must be 0, 2, 4 or 8");
    });
    f.Add("developer_mode", developerMode, "show the level cheat panel in the in-game bar (--developer sets it too)");
    f.Add("protected_preferences.salt_key", protectedPreferences.saltKey, "salt of the key derivation, 16 characters",
          SixteenBytes, true);
    f.Add("protected_preferences.vi_key", protectedPreferences.viKey, "initialisation vector, 16 characters", SixteenBytes,
          true);
    f.Add("protected_preferences.secret_key", protectedPreferences.secretKey, "password of the protected entries", NotEmpty,
          true);
}

std::filesystem::path AppConfig::Locate(const std::string& explicitFile) {
    if (!explicitFile.empty()) return explicitFile;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tumblestar" / "config.toml";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config" / "tumblestar" / "config.toml";
    return {};
}

AppConfig AppConfig::Load(const AppOptions& o) {
    AppConfig c;
    engine::ConfigFile file;
    c.Declare(file);
    const std::filesystem::path path = Locate(o.configFile);
    if (!path.empty()) {
        if (file.Load(path)) {
            c.source = path;
        } else if (!o.configFile.empty()) {
            // Named on the command line: silently running on defaults would hide a typo.
            throw engine::ConfigError(path.string() + ": no such configuration file (given with --config)");
        }
    }
    if (!o.logLevel.empty()) c.logLevel = o.logLevel;
    if (!o.dataDir.empty()) c.dataDir = o.dataDir;
    if (o.developer) c.developerMode = true;
    return c;
}

std::string AppConfig::Print() {
    engine::ConfigFile file;
    Declare(file);
    // The data folder as it will be used.
    const std::string given = dataDir;
    dataDir = engine::Paths::DataFolder(given).string();
    std::string out = "# " + (source.empty() ? std::string("built-in defaults (no configuration file)") : "from " + source.string()) +
                      "\n" + file.Print();
    dataDir = given;
    return out;
}
