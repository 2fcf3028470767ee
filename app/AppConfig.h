#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "engine/ads/AdsSettings.h"
#include "engine/services/ConfigFile.h"
#include "framework/Security/SecurityKeys.h"

// What the configuration file can set, with the built-in defaults. Later parts of the game add
// their tables (window, ads, revenue report) in Declare.
struct AppConfig {
    std::string logLevel = "info";
    std::string dataDir;  // empty: $XDG_DATA_HOME/tumblestar, else ~/.local/share/tumblestar
    Framework::Security::SecurityKeys protectedPreferences;
    struct Window {
        double uiScale = 1;  // the whole UI (screens, labels, overlay), beyond the display's scale
        bool vsync = true;
        std::int64_t msaa = 4;  // samples per pixel (0 or 1: none)
    } window;
    bool developerMode = false;  // the level cheat panel is bound and shown (--developer sets it too)
    engine::ads::AdsSettings ads;

    // The file that was read; empty when the built-in defaults are in use.
    std::filesystem::path source;

    // Every key of the file, bound to this object's fields.
    void Declare(engine::ConfigFile& file);

    // Where the configuration comes from: --config FILE, else $XDG_CONFIG_HOME/tumblestar/config.toml,
    // else ~/.config/tumblestar/config.toml.
    static std::filesystem::path Locate(const std::string& explicitFile);
    // Reads the located file (a missing one at the usual places leaves the defaults; a missing one
    // named with --config is an error), then lets the command-line flags win. A ConfigError names
    // the file, the line and the key.
    static AppConfig Load(const AppOptions& options);
    // The effective configuration as TOML, the protected-preference keys masked.
    std::string Print();
};
