/*
 * Checks that ConfigFile reads TOML into declared variables, refuses bad input with a message
 * naming the place, and prints the current values. Schema ties each key to a member, with a
 * description and sometimes a check; loading writes to those members only when the whole text is
 * good. The tests load either a text with a made-up name or a real path, then look at the members,
 * the error or the printed text. Printing is also fed back into a second Schema to show that the
 * two directions agree.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/ConfigFile.h"
#include "tests/support/TempFolder.h"

using engine::ConfigError;
using engine::ConfigFile;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A schema like the game's: top-level keys, a table with a secret and a checked value.
struct Schema {
    // The initial values are the defaults that stay when a key is absent. The file keeps referring
    // to these members after Add, so a Schema must stay where it was built: a copy's file would
    // still write to the first one's members.
    std::string level = "info";
    std::string folder;
    std::int64_t width = 800;
    double scale = 1.0;
    bool fullscreen = false;
    std::string key = "built-in-secret";
    ConfigFile file;
    Schema() {
        // A check rejects a value by throwing, and the loader puts the file, line and key in front
        // of its message. The dot in a name such as window.width separates the table from the key.
        file.Add("log_level", level, "the level", [](const std::string& v) {
            if (v != "info" && v != "debug") throw engine::Error("unknown level");
        });
        file.Add("data_dir", folder, "");
        file.Add("window.width", width, "pixels", [](const std::int64_t& v) {
            if (v <= 0) throw engine::Error("must be positive");
        });
        file.Add("window.scale", scale, "");
        file.Add("window.fullscreen", fullscreen, "");
        // The empty braces mean no check, and the final true marks the value as secret, to be
        // masked when printed.
        file.Add("keys.secret", key, "hidden", {}, true);
    }
};

TEST(ConfigFile, DeclaredKeysAreSetFromTheFile) {
    Schema s;
    s.file.LoadText("log_level = \"debug\"\n[window]\nwidth = 1024\nscale = 2\nfullscreen = true\n[keys]\nsecret = \"s3\"\n",
                    "c.toml");
    EXPECT_EQ(s.level, "debug");
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.scale, 2.0);  // an integer is a number too
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.key, "s3");
    EXPECT_EQ(s.folder, "");  // absent keys keep their defaults
}

TEST(ConfigFile, BadFilesNameTheFileTheLineAndTheKeyAndChangeNothing) {
    // Both make deeply nested keys. The first has 1 + 2 * 100000 = 200001 characters and is
    // stopped by the 64 KiB limit. The second has 64001, slips under 65536 and must be parsed and
    // reported as unknown without exhausting the stack.
    std::string dotted = "a", deepButSmall = "a";
    for (int i = 0; i < 100000; ++i) dotted += ".a";
    for (int i = 0; i < 32000; ++i) deepButSmall += ".a";
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"log_level = \"debug\"\ncolour = 3\n", "c.toml:2: unknown key \"colour\""},
        {"[window]\nscale = inf\n", "c.toml:2: key \"window.scale\" must be a finite number"},
        {"[window]\nscale = -nan\n", "c.toml:2: key \"window.scale\" must be a finite number"},
        {"[window]\nwidth = 99999999999999999999\n", "c.toml:2: not a valid TOML file"},
        {"log_level = \"debug\"\n" + std::string(70000, '#') + "\n", "c.toml: larger than 64 KiB"},
        {dotted + " = 1\n", "c.toml: larger than 64 KiB"},
        {deepButSmall + " = 1\n", "c.toml:1: unknown key \"a\""},
        {"log_level = \"debug\"\n[window]\nheight = 3\n", "c.toml:3: unknown key \"window.height\""},
        {"[windows]\nwidth = 3\n", "c.toml:1: unknown key \"windows\""},
        {"log_level = \"debug\"\n\nlog_level = 1\n", "c.toml:3"},
        {"log_level = 7\n", "c.toml:1: key \"log_level\" must be a string, got an integer"},
        {"log_level = \"debug\"\nwindow = 3\n", "c.toml:2: key \"window\" must be a table"},
        {"[window]\nwidth = \"wide\"\n", "c.toml:2: key \"window.width\" must be an integer, got a string"},
        {"[window]\nfullscreen = 1\n", "c.toml:2: key \"window.fullscreen\" must be true or false"},
        {"[window]\nwidth = -4\n", "c.toml:2: key \"window.width\": must be positive"},
        {"log_level = \"debug\"\nlog_level = \"loud\"\n", "c.toml:2"},
        {"log_level = \"loud\"\n", "c.toml:1: key \"log_level\": unknown level"},
        {"log_level = \"debug\n", "c.toml:1: not a valid TOML file"},
        {"window.width = 5\nkeys = [1, 2]\n", "c.toml:2: key \"keys\" must be a table"},
    };
    for (const auto& c : cases) {
        // Some of the texts are tens of thousands of characters long, so only the start is shown
        // on failure.
        SCOPED_TRACE(c.text.substr(0, 80));
        Schema s;
        try {
            s.file.LoadText(c.text, "c.toml");
            ADD_FAILURE() << "no error";
        } catch (const ConfigError& e) { EXPECT_THAT(e.what(), HasSubstr(c.says)); }
        // Several cases set a good log_level before the faulty line. It must still be "info",
        // which shows that values are not assigned while the file is being read.
        EXPECT_EQ(s.level, "info");
        EXPECT_EQ(s.width, 800);
    }
}

TEST(ConfigFile, AFolderIsNotReadAsAnEmptyFile) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "ts-config-folder.toml";
    // On Linux a folder can be opened like a file but yields no content, so without its own check
    // it would pass for an empty configuration.
    std::filesystem::create_directories(folder);
    Schema s;
    try {
        s.file.Load(folder);
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_THAT(e.what(), HasSubstr(folder.string() + ": is a folder, not a configuration file"));
    }
    std::filesystem::remove_all(folder);
}

TEST(ConfigFile, AMissingFileIsNotAnError) {
    Schema s;
    // Load tells a missing file apart by returning false, even when its folder doesn't exist
    // either, and the defaults stay.
    EXPECT_FALSE(s.file.Load(std::filesystem::path(::testing::TempDir()) / "no-such-dir" / "config.toml"));
    EXPECT_EQ(s.level, "info");
}

TEST(ConfigFile, AFileOnDiskIsReadWithItsPathInMessages) {
    const TempFolder folder("ts-config-file");
    const auto path = folder / "config.toml";
    { std::ofstream(path) << "[window]\nwidth = 640\n"; }
    // The stream that wrote the file was a temporary, already closed here, so its text is on disk
    // before Load reads it.
    Schema s;
    EXPECT_TRUE(s.file.Load(path));
    EXPECT_EQ(s.width, 640);
    { std::ofstream(path) << "\n\n[window]\nwide = 1\n"; }
    try {
        s.file.Load(path);
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) { EXPECT_THAT(e.what(), HasSubstr(path.string() + ":4: unknown key \"window.wide\"")); }
    std::filesystem::remove(path);
}

TEST(ConfigFile, PrintingShowsTheCurrentValuesAndMasksSecrets) {
    Schema s;
    s.file.LoadText("data_dir = \"/d \\\"q\\\"\"\n[keys]\nsecret = \"very-secret\"\n", "c.toml");
    const std::string out = s.file.Print();
    EXPECT_THAT(out, HasSubstr("log_level = \"info\""));
    EXPECT_THAT(out, HasSubstr("data_dir = \"/d \\\"q\\\"\""));
    // Descriptions become comment lines above their keys, and an empty description adds none. The
    // scale is printed as 1.0 so that it stays a floating-point number in TOML.
    EXPECT_THAT(out, HasSubstr("[window]\n# pixels\nwidth = 800\nscale = 1.0\nfullscreen = false\n"));
    // The mask has eight stars although the secret has eleven characters, so it doesn't give away
    // the length.
    EXPECT_THAT(out, HasSubstr("[keys]\n# hidden\nsecret = \"********\""));
    EXPECT_THAT(out, Not(HasSubstr("very-secret")));
    // What it prints reads back as the same configuration (secrets aside).
    Schema again;
    again.file.LoadText(out, "printed");
    EXPECT_EQ(again.folder, "/d \"q\"");
    EXPECT_EQ(again.width, 800);
}

}  // namespace
