#include <iostream>

#include "app/App.h"
#include "app/Version.h"
#include "engine/core/Error.h"
#include "engine/core/Translation.h"
#include "engine/services/ConfigFile.h"

int main(int argc, char** argv) {
    // The system's language until the player's own choice is read from the settings store.
    engine::Language::Use(engine::Language::Choose(""));
    AppOptions options;
    if (auto code = ParseAppOptions(argc, argv, options)) return *code;
    if (options.version) {
        PrintVersion(std::cout);
        return 0;
    }
    try {
        return RunApp(options);
    } catch (const engine::ConfigError& e) {
        // Like a bad flag: the start is refused before anything runs.
        std::cerr << "tumblestar: " << e.what() << "\n";
        return 2;
    } catch (const engine::Error& e) {
        std::cerr << "tumblestar: " << e.what() << "\n";
        return 1;
    }
}
