/*
 * Binds the keys of the configuration file to the fields of AppConfig, many with a check that
 * throws engine::Error on a bad value. Load declares the keys on a ConfigFile, reads the located
 * file into the fields and applies the command-line flags last, so the flags win. Print declares
 * the same keys again to write the fields out, so a key added in Declare is both read and printed.
 * The bindings refer to the AppConfig that declared them, which has to stay alive and in place
 * while the ConfigFile is used.
 */
#include "app/AppConfig.h"

#include <cmath>
#include <cstdio>
#include <string>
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

// %g drops trailing zeros, so a limit reads as 3600 or 0.5 in a message, where std::to_string
// would give 3600.000000.
std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Every number has a range that the code using it can take without overflow: a wait of 1e308
// seconds would not survive the conversions of the countdown shown to the player.
auto Between(double least, double most, std::string unit) {
    // Captures by value, because the returned check is called after the arguments of Between are
    // gone.
    return [=](double v) {
        // A NaN fails both comparisons, so the negated form refuses it; v < least || v > most
        // would let it pass.
        if (!(v >= least && v <= most)) throw engine::Error("must be between " + Num(least) + " and " + Num(most) + unit);
    };
}

// With zeroToo the lower limit itself passes: Seconds(0, 3600, true) takes 0, while with false the
// values start just above it. The message speaks of 0 whatever least is, so it fits only a least
// of 0, as the callers here pass.
auto Seconds(double least, double most, bool zeroToo) {
    return [=](double v) {
        if (!((v > least || (zeroToo && v == least)) && v <= most))
            throw engine::Error(std::string("must be ") + (zeroToo ? "0 or more" : "more than 0") + " and at most " + Num(most) +
                                " (seconds)");
    };
}

const auto Fraction = Between(0, 1, "");
constexpr double kHour = 3600;
const auto Money = Between(0, 1000, " (dollars)");

void TwoUnits(const std::vector<std::string>& v) {
    if (v.size() != 2) throw engine::Error("must list the two candidate ad units, got " + std::to_string(v.size()));
    for (const auto& u : v)
        if (u.empty()) throw engine::Error("must not hold an empty ad unit");
}

void SomeNames(const std::vector<std::string>& v) {
    if (v.empty()) throw engine::Error("must list at least one name");
    for (const auto& n : v)
        if (n.empty()) throw engine::Error("must not hold an empty name");
}

// An empty pattern passes, as the loop has nothing to refuse. Case matters: "oxx?" passes and "O"
// does not.
void Pattern(const std::string& v) {
    for (char c : v)
        if (c != 'o' && c != 'x' && c != '?')
            throw engine::Error("may hold only 'o' (filled), 'x' (failed) and '?' (by the fill rate), got '" + std::string(1, c) +
                                "'");
}

}  // namespace

void AppConfig::Declare(engine::ConfigFile& f) {
    f.Add("log_level", logLevel, "debug, info, warning, error or off (--log-level wins)",
          [](const std::string& v) { engine::Log::ParseLevel(v); });
    f.Add("data_dir", dataDir, "folder of the settings store (--data-dir wins)");
    f.Add("window.ui_scale", window.uiScale, "scale of the whole UI: screens, labels and the developer overlay, 0.5 to 4",
          [](double v) {
              if (!(v >= 0.5 && v <= 4)) throw engine::Error("must be between 0.5 and 4");
          });
    f.Add("window.vsync", window.vsync, "wait for the display's refresh between frames");
    f.Add("window.msaa", window.msaa, "samples per pixel for smooth edges: 0, 2, 4 or 8", [](std::int64_t v) {
        if (v != 0 && v != 2 && v != 4 && v != 8) throw engine::Error("must be 0, 2, 4 or 8");
    });
    f.Add("developer_mode", developerMode, "show the level cheat panel in the in-game bar (--developer sets it too)");
    // The last argument marks the key as protected, so its value is printed masked; Replayable in
    // App.cpp leaves masked lines out of a recording.
    f.Add("protected_preferences.salt_key", protectedPreferences.saltKey, "salt of the key derivation, 16 characters",
          SixteenBytes, true);
    f.Add("protected_preferences.vi_key", protectedPreferences.viKey, "initialisation vector, 16 characters", SixteenBytes, true);
    f.Add("protected_preferences.secret_key", protectedPreferences.secretKey, "password of the protected entries", NotEmpty,
          true);

    f.Add("ads.sdk_key", ads.sdkKey, "key of the ad mediation SDK");
    f.Add("ads.banner_unit", ads.bannerUnit, "ad unit of the banner", NotEmpty);
    f.Add("ads.rewarded_units", ads.rewardedUnits, "the two candidate rewarded ad units; one is drawn per run", TwoUnits);
    f.Add("ads.debug", ads.debug, "show the mediation debugger after the SDK has started");
    f.Add("ads.revenue_url", ads.revenueUrl,
          "base address of the revenue-report endpoint, scheme and host (\"https://host\"); empty: reports are logged, not sent");
    f.Add("ads.local.fill_rate", ads.local.fillRate, "local ad network: chance that a load is filled, 0 to 1", Fraction);
    f.Add("ads.local.latency", ads.local.latency, "local ad network: seconds until a load answers, 0 to 3600",
          Seconds(0, kHour, true));
    f.Add("ads.local.countdown", ads.local.countdown,
          "local ad network: seconds of a rewarded video before it can be closed, up to 3600", Seconds(0, kHour, false));
    f.Add("ads.local.auto_close", ads.local.autoClose,
          "local ad network: seconds after the countdown the video closes itself, up to 3600; 0: never", Seconds(0, kHour, true));
    f.Add("ads.local.banner_refresh", ads.local.bannerRefresh, "local ad network: seconds between banner reloads, up to 86400",
          Seconds(0, 24 * kHour, false));
    f.Add(
        "ads.local.failure_pattern", ads.local.failurePattern,
        "local ad network: loads decided in turn, repeating: o filled, x failed, ? by the fill rate; empty: all by the fill rate",
        Pattern);
    f.Add("ads.local.country", ads.local.country, "local ad network: country code it reports", NotEmpty);
    f.Add("ads.local.networks", ads.local.networks, "local ad network: names of the networks it reports as serving", SomeNames);
    f.Add("ads.local.precisions", ads.local.precisions, "local ad network: revenue precisions it reports", SomeNames);
    f.Add("ads.local.revenue_min", ads.local.revenueMin, "local ad network: least revenue of an impression, 0 to 1000 dollars",
          Money);
    f.Add("ads.local.revenue_max", ads.local.revenueMax, "local ad network: most revenue of an impression, 0 to 1000 dollars",
          Money);
}

std::filesystem::path AppConfig::Locate(const std::string& explicitFile) {
    if (!explicitFile.empty()) return explicitFile;
    const std::filesystem::path folder = engine::Paths::UserFolder("XDG_CONFIG_HOME", ".config");
    // An empty folder stays empty: joined with the name it would become the relative path
    // config.toml and pick up a file from the working directory.
    return folder.empty() ? folder : folder / "config.toml";
}

AppConfig AppConfig::Load(const AppOptions& o) {
    AppConfig c;
    engine::ConfigFile file;
    // Has to come before the file is read, which fills the fields through these bindings.
    c.Declare(file);
    const std::filesystem::path path = Locate(o.configFile);
    if (!path.empty()) {
        if (file.Load(path)) {
            c.source = path;
            if (!c.ads.revenueUrl.empty()) c.ads.revenueUrlOrigin = path.string() + ": key \"ads.revenue_url\"";
        } else if (!o.configFile.empty()) {
            // Named on the command line: silently running on defaults would hide a typo.
            throw engine::ConfigError(path.string() + ": no such configuration file (given with --config)");
        }
    }
    // An empty text means that the flag was not given, so a flag can replace a value but not clear
    // it. In the same way --developer only switches the mode on; leaving it out keeps a true from
    // the file.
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
    // The ConfigFile is bound to dataDir itself, so the resolved folder is put there for the
    // printing and the given text restored afterwards. This is why Print is not const.
    dataDir = engine::Paths::DataFolder(given).string();
    // The heading starts with # to be a TOML comment, so the printed text can be loaded again, as
    // RunReplay does with the lines kept in a recording.
    std::string out = "# " +
                      (source.empty() ? std::string("built-in defaults (no configuration file)") : "from " + source.string()) +
                      "\n" + file.Print();
    dataDir = given;
    return out;
}
