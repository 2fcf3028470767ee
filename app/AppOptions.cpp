/*
 * Reads the command line into AppOptions through CLI11. ParseAppOptions registers the options,
 * runs the parse and hands over to TakePending. Most options write straight into AppOptions;
 * Pending holds those whose presence has to be known or whose text is read again after the parse.
 * CLI11 keeps references to the bound fields, so both objects have to live until the parse is
 * over. A parse error or a request for help comes back as an exit code, and the caller does the
 * stopping.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/LevelVerifier.h"

// "1080x1920" is cut at the first x into "1080" and "1920". A second x stays in the right-hand
// part, which then is not all digits and gives none.
std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto number = [](const std::string& s) -> int {
        // Five digits are enough for 16384 and keep std::stoi at 99999 or less, so it cannot
        // overflow an int. A refusal is 0, which the one test on w and h below turns into none.
        if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), ::isdigit)) return 0;
        const int v = std::stoi(s);
        return v <= 16384 ? v : 0;
    };
    const int w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::make_pair(w, h);
}

// "2/4" gives (2, 4), while "5/4" fails because K is above M and "1/2/3" because "2/3" is not a
// number.
std::optional<std::pair<int, int>> ParseSearchPart(const std::string& text) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto k = ParseWholeNumber<int>(text.substr(0, slash), 1, 1000);
    const auto m = ParseWholeNumber<int>(text.substr(slash + 1), 1, 1000);
    if (!k || !m || *k > *m) return std::nullopt;
    return std::make_pair(*k, *m);
}

template <class T>
std::optional<T> ParseWholeNumber(const std::string& text, T least, T most) {
    // std::from_chars takes a minus sign for a signed T, so the digits are checked first.
    if (text.empty() || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Too many digits for T come back as an error code and not as a wrapped value.
    if (ec != std::errc() || end != text.data() + text.size() || v < least || v > most) return std::nullopt;
    return v;
}
// The template's body is in this file alone, so other files can link only against the types
// instantiated here; a further T needs a line of its own.
template std::optional<int> ParseWholeNumber(const std::string&, int, int);
template std::optional<std::uint64_t> ParseWholeNumber(const std::string&, std::uint64_t, std::uint64_t);

namespace {
// Checks the text of a number before CLI11 converts it, which would wrap a sign or throw on too
// many digits.
CLI::Validator WholeNumber(const std::string& what, std::uint64_t least, std::uint64_t most) {
    // CLI11 takes an empty result as accepted and any other text as the error to show. The limits
    // are captured by value since the validator outlives this call.
    return CLI::Validator(
        [=](std::string& v) {
            return ParseWholeNumber(v, least, most) ? std::string()
                                                    : "expected " + what + " from " + std::to_string(least) + " to " +
                                                          std::to_string(most) + ", got \"" + v + "\"";
        },
        "N");
}
}  // namespace

namespace {
// What the options are read through beside AppOptions itself, taken into it after the parse.
struct Pending {
    // The seeds start at 0, which is also a seed one can give, so the option pointers below tell
    // whether it was given. They belong to the CLI::App and are valid only as long as it lives.
    std::uint64_t seed = 0, verifySeed = 0;
    std::string screen;
    CLI::Option* seedOpt = nullptr;
    CLI::Option* verifySeedOpt = nullptr;
    CLI::Option* edit = nullptr;
    CLI::App* verify = nullptr;
    CLI::App* demo = nullptr;
};

// The game's own options: what runs, where its files are, how it starts.
void AddGameOptions(CLI::App& app, AppOptions& o, Pending& p) {
    app.add_flag("--version", o.version, "Print the version of the game and of its libraries and exit");
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_option("--frames", o.frames, "Stop after N frames")
        ->check(WholeNumber("a whole number of frames", 1, std::numeric_limits<int>::max()));
    app.add_option("--assets", o.assets, "Assets folder (default: beside the executable)")->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", o.dataDir, "Folder for the settings store (default: $XDG_DATA_HOME/tumblestar)");
    app.add_option("--config", o.configFile, "Configuration file (default: $XDG_CONFIG_HOME/tumblestar/config.toml)");
    app.add_flag("--print-config", o.printConfig, "Print the effective configuration and exit");
    app.add_flag("--developer", o.developer, "Developer mode: the level cheat panel in the in-game bar");
    p.seedOpt = app.add_option("--seed", p.seed, "Seed of the random source, so that runs repeat")
                    ->check(WholeNumber("a whole number", 0, std::numeric_limits<std::uint64_t>::max()));
    app.add_option("--screen", p.screen, "Screen size WxH in pixels when headless (default 1080x1920)")
        ->check(CLI::Validator(
            [](std::string& v) {
                return ParseScreenSize(v)
                           ? std::string()
                           : "expected WxH, two whole numbers from 1 to 16384 such as 1080x1920, got \"" + v + "\"";
            },
            "WxH"));
    app.add_option("--log-level", o.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}));
}

// Sessions, recordings, replays and the editor.
void AddSessionOptions(CLI::App& app, AppOptions& o, Pending& p) {
    auto* script = app.add_option("--script", o.scriptFile,
                                  "Run a session script (one command a line) and exit with 0 when every expectation held")
                       ->check(CLI::ExistingFile);
    auto* record =
        app.add_option("--record", o.recordFile, "Write the session's input, frame times, seed and configuration to FILE");
    // A replay cannot be combined with a script or a recording, but those two may go together:
    // RunApp runs the script and then saves the recording.
    app.add_option("--replay", o.replayFile, "Play a recorded session back headless and check it comes to the same end")
        ->check(CLI::ExistingFile)
        ->excludes(script)
        ->excludes(record);
    // The value may be left out: a bare --edit counts as given with editTarget empty, so
    // TakePending looks at the count and not at the text.
    p.edit =
        app.add_option("--edit", o.editTarget, "Open the level editor on shipped level N, on a level FILE, or on a new level")
            ->expected(0, 1);
    app.add_flag("--edit-shipped", o.editShipped,
                 "With --edit N in a checkout: Save writes the shipped level, not a custom copy");
}

void AddVerifyCommand(CLI::App& app, AppOptions& o, Pending& p) {
    CLI::App* verify = p.verify = app.add_subcommand(
        "verify-levels",
        "Play levels headless and prove them puzzles: the hinted taps win, no taps neither win nor lose, every hinted tap is "
        "needed, traps lose, random play seldom wins, shortcuts and short tap sequences do not win and the hints win at a "
        "person's timing. Prints each level's par (hint taps, win time)");
    verify->add_option("levels", o.verify.levels, "Level numbers (default: every level)");
    verify->add_flag("--json", o.verify.json, "Print the results as one JSON document");
    verify->add_option("--random", o.verify.randomRuns, "Random runs per level (default 64; 0: none)")
        ->check(CLI::Range(0, 100000));
    // Separate from the game's own --seed: in "--seed 5 verify-levels --seed 7" the game's is 5
    // and this one is 7.
    p.verifySeedOpt =
        verify->add_option("--seed", p.verifySeed, "Seed of the random runs (default: the program's --seed, else 1)")
            ->check(WholeNumber("a whole number", 0, std::numeric_limits<std::uint64_t>::max()));
    verify->add_option("--level", o.verify.level, "A level to verify (again for more; beside the level numbers)");
    verify
        ->add_option("--checks", o.verify.checks,
                     "all (the default: full with shortcuts, search, human, and random play waiting for rest), full (hint, "
                     "frame, idle, needed, trap, order, movers, random), basic (hint, frame, idle), or a comma list of "
                     "check names: only those, after the hint run")
        ->check(CLI::Validator(
            [](std::string& v) {
                return ParseCheckList(v) ? std::string()
                                         : "expected basic, full, all or a comma list of hint, idle, frame, needed, trap, order, "
                                           "movers, random, shortcuts, search, human; got \"" +
                                               v + "\"";
            },
            "LIST"));
    // The range applies to a typed value only, so the default of 0, one per core, is reached by
    // leaving the option out.
    verify->add_option("--jobs", o.verify.jobs, "Worker processes (default: one per core; 1: all in one process)")
        ->check(CLI::Range(1, 1024));
    verify
        ->add_option("--search-part", o.verify.searchPart,
                     "K/M: play only every M-th sequence of the search, from the K-th (default 1/1: the whole search)")
        ->check(CLI::Validator(
            [](std::string& v) {
                return ParseSearchPart(v) ? std::string() : "expected K/M with 1 <= K <= M <= 1000, got \"" + v + "\"";
            },
            "K/M"));
}

// Reads what the parse left in `p` into `o`; an exit code when the options do not go together.
std::optional<int> TakePending(const Pending& p, AppOptions& o) {
    if (*p.seedOpt) o.seed = p.seed;
    o.edit = p.edit->count() > 0;
    if (o.editShipped && !o.edit) {
        std::cerr << "tumblestar: --edit-shipped goes with --edit N (see --help)\n";
        return 2;
    }
    if (p.verify->parsed()) o.command = "verify-levels";
    if (p.demo->parsed()) o.command = "demo";
    // Needs o.seed from above. With only the game's --seed 5 the random runs use 5 too; with
    // neither option the default of 1 stays.
    if (*p.verifySeedOpt)
        o.verify.seed = p.verifySeed;
    else if (o.seed)
        o.verify.seed = *o.seed;
    // Without --screen the text is empty, which parses to none and leaves the default size.
    if (auto size = ParseScreenSize(p.screen)) {
        o.screenWidth = size->first;
        o.screenHeight = size->second;
    }
    return std::nullopt;
}

}  // namespace

// An empty result means go on. A number means stop with it, and the options may then be filled
// only in part.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Tumblestar: tap the blocks, roll the hero onto the star."};
    app.set_help_flag("-h,--help", "Show this help and exit");
    // The game's options may follow a subcommand too; subcommands inherit this.
    app.fallthrough();
    Pending p;
    AddGameOptions(app, o, p);
    AddSessionOptions(app, o, p);
    AddVerifyCommand(app, o, p);
    CLI::App* demo = p.demo =
        app.add_subcommand("demo", "Play a level headless by its hints and say how it went (exit 0 when it was won)");
    demo->add_option("level", o.demoLevel, "Level number (default 1)")->check(CLI::Range(1, 10000));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it is caught first; in the other order --help
        // would end with code 2.
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string msg = e.what();
        // A message that runs over several lines is cut at the first break, to keep the error on
        // one line.
        if (auto nl = msg.find('\n'); nl != std::string::npos) msg.resize(nl);
        std::cerr << "tumblestar: " << msg << " (see --help)\n";
        return 2;
    }
    return TakePending(p, o);
}
