/*
 * Makes broken font files and checks that the font loader turns each away with an engine::Error
 * whose text names the file. A table of rows drives the first test: each row has a function that
 * puts its kind of damage at a path the test picks, and several start from the bytes of the real
 * regular font. The other tests check that the regular face has glyphs for scripts beyond basic
 * Latin, and that a window given a cut bold font fails on that font rather than on the display.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/FontFace.h"
#include "engine/backend/sdl/Fonts.h"
#include "engine/backend/sdl/Frontend.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "tests/support/TempSettings.h"

namespace fs = std::filesystem;
using engine::sdl::FontFace;
using engine::sdl::Fonts;

namespace {

// A file that cannot be opened comes back as an empty vector, not as an error.
std::vector<char> Bytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes are written out
// before a caller opens the file again.
void Write(const fs::path& f, const std::vector<char>& b) {
    std::ofstream out(f, std::ios::binary);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
}

struct DamagedFont {
    const char* name;
    const char* reason;  // part of the message
    // Called with a path where nothing exists yet; leaving it that way is allowed, as the missing
    // row does.
    std::function<void(const fs::path&)> make;
};

// Each row: a font file as a broken system could leave it; each gives a clean error naming the file.
std::vector<DamagedFont> Rows() {
    // The lambdas below capture this path by value because they run after this function has
    // returned.
    const fs::path real = Fonts::File(Fonts::kRegular);
    return {
        {"empty", "is empty", [](const fs::path& f) { Write(f, {}); }},
        {"header only", "",
         [real](const fs::path& f) {
             auto b = Bytes(real);
             // A TrueType file's header takes 12 bytes, so this one ends where its table directory
             // would begin.
             b.resize(12);
             Write(f, b);
         }},
        {"cut after its table directory", "",
         [real](const fs::path& f) {
             auto b = Bytes(real);
             b.resize(400);
             Write(f, b);
         }},
        {"cut in half", "",
         [real](const fs::path& f) {
             auto b = Bytes(real);
             b.resize(b.size() / 2);
             Write(f, b);
         }},
        {"random bytes", "",
         [](const fs::path& f) {
             // The fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 r(5);
             std::vector<char> b(200000);
             for (char& c : b) c = static_cast<char>(r());
             Write(f, b);
         }},
        {"random bytes behind a TrueType header", "",
         [real](const fs::path& f) {
             auto b = Bytes(real);
             std::mt19937 r(9);
             // The first 300 bytes stay real, so the damage starts only behind a believable
             // beginning.
             for (size_t i = 300; i < b.size(); ++i) b[i] = static_cast<char>(r());
             Write(f, b);
         }},
        {"a folder", "folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a FIFO", "not a regular file", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"missing", "No such file", [](const fs::path&) {}},
        {"larger than the cap", "MiB",
         [](const fs::path& f) {
             Write(f, {'\0', '\1', '\0', '\0'});
             // Grows the four bytes to one byte past the limit without building a buffer of that
             // size in memory.
             fs::resize_file(f, FontFace::kMaxBytes + 1);
         }},
    };
}

}  // namespace

TEST(FontFile, EveryDamagedFontIsACleanErrorNamingTheFile) {
    // The process id keeps runs at the same time apart. Leftovers under a reused id are removed
    // first, since mkfifo fails on a path that exists.
    const fs::path dir = fs::temp_directory_path() / ("ts-fonts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int n = 0;
    for (const DamagedFont& row : Rows()) {
        const fs::path f = dir / ("font" + std::to_string(n++) + ".ttf");
        row.make(f);
        // Only engine::Error counts as a clean refusal; another exception type leaves the test
        // body and fails it.
        try {
            FontFace face(f);
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const engine::Error& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(f.string()), std::string::npos) << row.name << ": " << m;
            EXPECT_NE(m.find(row.reason), std::string::npos) << row.name << ": " << m;
        }
    }
    // Reached after failed checks too, as ADD_FAILURE and EXPECT do not return from the test.
    fs::remove_all(dir);
}

TEST(FontFile, TheFacesReachBeyondLatinForTranslations) {
    FontFace face(Fonts::File(Fonts::kRegular));
    // The glyph of U+FFFD, the replacement character. A letter that maps to it is missing from the
    // face, even though its index is not 0.
    const std::uint32_t none = face.GlyphIndex(0xFFFD);
    // Latin-1, Latin Extended-A (Polish, Czech, Turkish), Cyrillic, Greek.
    for (std::uint32_t cp : {0x00E9u, 0x0142u, 0x011Fu, 0x0416u, 0x044Fu, 0x03A9u}) {
        const std::uint32_t i = face.GlyphIndex(cp);
        EXPECT_NE(i, 0u) << std::hex << cp;
        EXPECT_NE(i, none) << std::hex << cp;
        const FontFace::Bitmap b = face.Render(i, 24);
        EXPECT_TRUE(b.ok && b.w > 0 && b.h > 0 && b.advance > 5) << std::hex << cp;
    }
    // A code point no face has draws the replacement glyph, not nothing.
    EXPECT_EQ(face.GlyphIndex(0x10FFFD), none);
}

// The window's start reads the fonts before it opens anything: a damaged one stops it, named.
TEST(FontFile, AWindowWithADamagedFontDoesNotOpenAndNamesIt) {
    TempSettings settings;
    engine::Engine e{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    const fs::path dir = settings.folder() / "fonts";
    fs::create_directories(dir);
    // The regular face is copied whole, so the bold one is the only damaged font in the folder.
    fs::copy_file(Fonts::File(Fonts::kRegular), dir / "DejaVuSans.ttf");
    auto bold = Bytes(Fonts::File(Fonts::kBold));
    bold.resize(bold.size() / 3);
    Write(dir / "DejaVuSans-Bold.ttf", bold);
    engine::sdl::FrontendOptions o;
    o.dataDir = settings.folder();
    o.fontDir = dir;
    o.width = 300;
    o.height = 500;
    o.remember = false;
    // NoWindowError is caught ahead of engine::Error so that a display problem cannot pass for the
    // expected font error.
    try {
        engine::sdl::Frontend w(e, o);
        FAIL() << "the window opened with a damaged font";
    } catch (const engine::sdl::NoWindowError&) {
        FAIL() << "the damaged font was taken for a missing display";
    } catch (const engine::Error& err) {
        EXPECT_NE(std::string(err.what()).find((dir / "DejaVuSans-Bold.ttf").string()), std::string::npos) << err.what();
    }
}
