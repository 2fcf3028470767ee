/*
 * Checks the settings stores: first the behaviour shared by the memory and SQLite versions, then
 * what concerns the SQLite file alone, and last the current store set for a scope. The shared
 * tests run once per entry of kStores, through the SettingsStore interface. The file tests open a
 * store on a temporary folder, close or kill it, and open it again to see what was kept. A file
 * that can't be used as a store is moved aside unchanged and a fresh store begins in its place.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/SqliteSettingsStore.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::MemorySettingsStore;
using engine::SettingsStore;
using engine::SqliteSettingsStore;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Reads the bytes unchanged; a file that can't be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// --- both stores behave alike ------------------------------------------------------------------

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const fs::path&)> open;
};

class EveryStore : public ::testing::TestWithParam<StoreKind> {
  protected:
    // The order of these two members matters. The folder must exist before the store opens a file
    // in it, and since members are destroyed in reverse, the store closes that file before the
    // folder object goes away.
    TempFolder folder;
    std::unique_ptr<SettingsStore> store = GetParam().open(folder.path());
};

TEST_P(EveryStore, RoundTripsEachTypeAndItsEdges) {
    // The same key is overwritten each time, and the default of 42 is not among the values, so a
    // lost write can't pass for a good read.
    for (int v : {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        store->SetInt("currentLevel", v);
        EXPECT_EQ(store->GetInt("currentLevel", 42), v);
    }
    // Compared for exact equality, down to the smallest positive float, so a store that rounds or
    // goes through short text would fail.
    for (float v : {0.0f, -0.5f, 0.1f, 3.4e38f, std::numeric_limits<float>::denorm_min()}) {
        store->SetFloat("volume", v);
        EXPECT_EQ(store->GetFloat("volume", 42.0f), v);
    }
    // The string with a zero byte is built with its length, 8; taken as a C string it would end
    // after "with". A store that measures text by its terminator would lose the rest in the same
    // way.
    for (const std::string& v : {std::string(), std::string("plain"), std::string("Загрузка началась"),
                                 std::string("with\0nul", 8), std::string(10000, 'x')}) {
        store->SetString("token", v);
        EXPECT_EQ(store->GetString("token", "default"), v);
    }
}

TEST_P(EveryStore, AMissingKeyOrAnotherTypeGivesTheDefault) {
    EXPECT_EQ(store->GetInt("absent", 7), 7);
    EXPECT_EQ(store->GetFloat("absent", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("absent", "d"), "d");
    EXPECT_FALSE(store->HasKey("absent"));

    // There is no conversion between types: the integer 1 read as a float gives the default -1,
    // not 1.
    store->SetInt("sound", 1);
    EXPECT_EQ(store->GetFloat("sound", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("sound", "none"), "none");
    store->SetString("sound", "on");  // an entry takes the type of its last write
    EXPECT_EQ(store->GetInt("sound", -1), -1);
    EXPECT_EQ(store->GetString("sound"), "on");
}

TEST_P(EveryStore, KeysAreDataEvenWhenTheyLookLikeSql) {
    // Pasted into an SQL statement, this key would close the quoted text and drop the table,
    // taking the second entry with it. Both entries must still be readable, which holds when keys
    // are bound as values.
    const std::string key = "x'); DROP TABLE settings; --";
    store->SetInt(key, 5);
    store->SetInt("vibro", 1);
    EXPECT_EQ(store->GetInt(key), 5);
    EXPECT_EQ(store->GetInt("vibro"), 1);
    EXPECT_FALSE(store->HasKey("x"));
}

TEST_P(EveryStore, DeletesOneKeyOrAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2);
    store->SetString("c", "3");
    store->DeleteKey("a");
    // Deleting a key that doesn't exist is allowed and does nothing.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
}

const StoreKind kStores[] = {
    {"Memory", [](const fs::path&) { return std::make_unique<MemorySettingsStore>(); }},
    {"Sqlite", [](const fs::path& p) { return std::make_unique<SqliteSettingsStore>(p); }},
};
// Runs each EveryStore test once per kind. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SettingsStore, EveryStore, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the SQLite file -----------------------------------------------------------------------------

TEST(SqliteSettingsStore, KeepsItsEntriesInOneFileInTheDataFolderAcrossOpenings) {
    TempFolder folder;
    const fs::path data = folder.path() / "deeper" / "tumblestar";  // made when missing
    {
        SqliteSettingsStore s(data);
        s.SetInt("maxOpenedLevel", 12);
        s.SetFloat("f", 0.25f);
        s.SetString("TuthandActive", "yes");
        EXPECT_EQ(s.file(), data / "settings.sqlite3");
    }
    // The first store was closed at the end of its block, so these values can come only from the
    // file.
    SqliteSettingsStore again(data);
    EXPECT_EQ(again.GetInt("maxOpenedLevel"), 12);
    EXPECT_EQ(again.GetFloat("f"), 0.25f);
    EXPECT_EQ(again.GetString("TuthandActive"), "yes");
    EXPECT_TRUE(again.movedAside().empty());
}

TEST(SqliteSettingsStore, AValueSetSurvivesTheProcessBeingKilledRightAfter) {
    TempFolder folder;
    // The pipe puts the two processes in order: the child sends one byte after its writes have
    // returned, and the parent waits for it before killing. Without it the kill could arrive
    // before anything was set.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit, or it would carry on running the remaining tests as a
    // second copy of the test program.
    if (child == 0) {
        ::close(ready[0]);
        {
            SqliteSettingsStore s(folder.path());
            s.SetInt("currentLevel", 17);
            s.SetString("name", "after the kill");
            const char done = 1;
            if (::write(ready[1], &done, 1) != 1) ::_exit(2);
            ::pause();  // killed here, with the connection still open
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char done = 0;
    // The parent has closed its own writing end, so if the child dies early the read returns 0 and
    // fails the test instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Shows that the child was ended by the signal; no destructor ran and the connection was never
    // closed in order.
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteSettingsStore s(folder.path());
    EXPECT_EQ(s.GetInt("currentLevel"), 17);
    EXPECT_EQ(s.GetString("name"), "after the kill");
    EXPECT_TRUE(s.movedAside().empty());
}

// A file at the store's place that is not a readable store of this game.
struct BadFile {
    const char* name;
    // Puts the unusable file in place; the folder around it already exists.
    std::function<void(const fs::path& file)> make;
};

void MakeValidStore(const fs::path& folder) {
    SqliteSettingsStore s(folder);
    // 400 values of 200 bytes are 80,000 bytes, far more than the 16384 that the Truncated case
    // needs before it cuts.
    for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

const BadFile kBadFiles[] = {
    {"RandomBytes",
     [](const fs::path& file) {
         std::string bytes(8192, '\0');
         // A fixed start value gives the same bytes in every run. The arithmetic is unsigned, so
         // its overflow wraps around by definition.
         unsigned x = 12345;
         for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
         WriteAll(file, bytes);
     }},
    {"Truncated",
     [](const fs::path& file) {
         MakeValidStore(file.parent_path());
         const auto size = fs::file_size(file);
         ASSERT_GT(size, 16384u);
         // Half the file plus 100 bytes ends in the middle of a database page, so the beginning
         // still looks like a good store while later pages are gone.
         fs::resize_file(file, size / 2 + 100);
     }},
    {"Empty", [](const fs::path& file) { WriteAll(file, ""); }},
    {"ForeignSchema",
     [](const fs::path& file) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // A sound SQLite database, but with tables of another program; being readable is not
         // enough to be accepted.
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE players(name TEXT, score INTEGER); INSERT INTO players VALUES('a', 1);",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     }},
    {"ForeignSettingsTable",
     [](const fs::path& file) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // The table has the expected name and other columns, so a check for the name alone would
         // let it through.
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(key TEXT, value TEXT);", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
     }},
};

class UnreadableStoreFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnreadableStoreFile, IsMovedAsideUntouchedAndAFreshStoreStarts) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.sqlite3";
    GetParam().make(file);
    // Read before the store opens, since opening is what moves the file.
    const std::string original = ReadAll(file);
    engine::Log::ClearCaptured();

    SqliteSettingsStore s(folder.path());

    const fs::path aside = s.movedAside();
    ASSERT_FALSE(aside.empty());
    EXPECT_THAT(aside.filename().string(), StartsWith("settings.sqlite3.corrupt-"));
    EXPECT_EQ(aside.parent_path(), folder.path());
    // The file set aside must match byte for byte, so that its contents can still be rescued.
    EXPECT_EQ(ReadAll(aside), original);
    bool logged = false;
    for (const auto& line : engine::Log::Captured())
        if (line.level == engine::LogLevel::Error && line.text.find(file.string()) != std::string::npos &&
            line.text.find(aside.string()) != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged) << "an error line naming both paths";

    // The Truncated file was built with a key1, so finding it here would mean that old contents
    // had leaked into the fresh store.
    EXPECT_FALSE(s.HasKey("key1"));
    s.SetInt("currentHints", 2);
    EXPECT_EQ(s.GetInt("currentHints"), 2);
}

INSTANTIATE_TEST_SUITE_P(SqliteSettingsStore, UnreadableStoreFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStore, TwoUnreadableFilesInOneSecondAreBothKept) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.sqlite3";
    WriteAll(file, "first");
    // The store is a temporary that ends with its statement, so the file is closed before it is
    // removed and replaced below.
    fs::path firstAside;
    { firstAside = SqliteSettingsStore(folder.path()).movedAside(); }
    fs::remove(file);
    WriteAll(file, "second");
    const fs::path secondAside = SqliteSettingsStore(folder.path()).movedAside();
    // The two openings usually fall within the same second. A name made from the time in seconds
    // alone would be the same twice, and the second file would overwrite the first.
    EXPECT_NE(firstAside, secondAside);
    EXPECT_EQ(ReadAll(firstAside), "first");
    EXPECT_EQ(ReadAll(secondAside), "second");
}

TEST(SqliteSettingsStore, ADataFolderThatCannotBeCreatedIsAnErrorNamingIt) {
    TempFolder folder;
    WriteAll(folder.path() / "a-file", "x");
    // A path that runs through a regular file can't be created by anyone, root included, so the
    // test doesn't depend on who runs it.
    const fs::path data = folder.path() / "a-file" / "tumblestar";
    try {
        SqliteSettingsStore s(data);
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("cannot create the data folder \"" + data.string() + "\""));
    }
}

TEST(SqliteSettingsStore, ADataFolderThatCannotBeWrittenIsAnErrorNamingIt) {
    // /proc exists and refuses new files, for root too.
    try {
        SqliteSettingsStore s("/proc");
        FAIL() << "no error";
    } catch (const engine::Error& e) { EXPECT_THAT(e.what(), HasSubstr("the data folder \"/proc\" cannot be written")); }
}

TEST(SettingsStore, TheCurrentStoreIsSetForAScope) {
    EXPECT_EQ(SettingsStore::TryCurrent(), nullptr);
    // Current throws where TryCurrent returns null, so code that can do without a store has to use
    // TryCurrent.
    EXPECT_THROW(SettingsStore::Current(), engine::Error);
    MemorySettingsStore outer, inner;
    {
        SettingsStore::Scope a(outer);
        {
            // Scopes nest: the inner one hides the outer store, and its end brings the outer one
            // back. The stores are referred to and not copied, as the address checks show, so a
            // store must outlive its scope.
            SettingsStore::Scope b(inner);
            EXPECT_EQ(&SettingsStore::Current(), &inner);
        }
        EXPECT_EQ(&SettingsStore::Current(), &outer);
    }
    EXPECT_EQ(SettingsStore::TryCurrent(), nullptr);
}

}  // namespace
