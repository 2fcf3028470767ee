#include "app/AppOptions.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include <CLI/CLI.hpp>

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Tumblestar: tap the blocks, roll the hero onto the star."};
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_option("--frames", o.frames, "Stop after N frames")
        ->check(CLI::Validator([](std::string& v) { return std::all_of(v.begin(), v.end(), ::isdigit) && !v.empty() && std::stoll(v) > 0 && v.size() < 10 ? std::string() : "expected a positive whole number, got \"" + v + "\""; }, "N"));
    app.add_option("--assets", o.assets, "Assets folder (default: beside the executable)")->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", o.dataDir, "Folder for the settings store (default: $XDG_DATA_HOME/tumblestar)");
    app.add_option("--config", o.configFile, "Configuration file (default: $XDG_CONFIG_HOME/tumblestar/config.toml)");
    app.add_flag("--print-config", o.printConfig, "Print the effective configuration and exit");
    std::uint64_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source, so that runs repeat");
    app.add_option("--log-level", o.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string msg = e.what();
        if (auto nl = msg.find('\n'); nl != std::string::npos) msg.resize(nl);
        std::cerr << "tumblestar: " << msg << " (see --help)\n";
        return 2;
    }
    if (*seedOpt) o.seed = seed;
    return std::nullopt;
}
