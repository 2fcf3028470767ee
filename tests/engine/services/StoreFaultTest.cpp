// Faults of the settings store file that are not corruption: each must leave the stored progress.
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/services/SqliteSettingsStore.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::SqliteSettingsStore;
using ::testing::HasSubstr;

namespace {

struct Scratch : TempFolder {
    Scratch() : TempFolder("ts-store") {}
};

// Reads in binary so that a comparison before and after sees the exact bytes of the file. A file
// that cannot be opened reads as an empty string, with no error.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store lives only inside this function, so it is destroyed before the caller locks the file,
// changes its mode or fills the disk. The values 7 and 9 differ from the default 1 that later
// reads pass, so lost progress shows up as a 1 instead of passing unnoticed.
void SaveProgress(const fs::path& folder) {
    SqliteSettingsStore s(folder);
    s.SetInt("currentLevel", 7);
    s.SetInt("maxOpenedLevel", 9);
}

// The progress is there and nothing was moved aside or left half made.
void ExpectProgressKept(const fs::path& folder) {
    // The names are looked at before the store is opened below, so they show what the fault left
    // behind and not what this opening does.
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        EXPECT_EQ(name.find(".new-"), std::string::npos) << name;
    }
    SqliteSettingsStore s(folder);
    EXPECT_TRUE(s.movedAside().empty());
    EXPECT_EQ(s.GetInt("currentLevel", 1), 7);
    EXPECT_EQ(s.GetInt("maxOpenedLevel", 1), 9);
}

// Runs `body` in `n` child processes released together; returns their exit codes.
std::vector<int> AllAtOnce(int n, const std::function<int(int)>& body) {
    // The pipe is a starting gate: each child blocks in read until the parent has forked them all
    // and then writes one byte per child.
    int gate[2];
    if (::pipe(gate) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < n; ++i) {
        const pid_t pid = ::fork();
        // The child leaves only through _exit. Returning would carry on with the test run in a
        // second process, and a plain exit would flush stdio buffers and run exit handlers copied
        // from the parent.
        if (pid == 0) {
            ::close(gate[1]);
            char go;
            // Takes exactly one byte, so that one is left for each of the others. If the parent
            // closes the gate without writing, read gives 0 and the child ends with 90.
            if (::read(gate[0], &go, 1) != 1) ::_exit(90);
            ::_exit(body(i));
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    const std::string go(static_cast<size_t>(n), 'g');
    // On failure the result is empty, as when the pipe cannot be made. Callers compare with a
    // vector of n codes, so the test then fails.
    if (::write(gate[1], go.data(), go.size()) != static_cast<ssize_t>(go.size())) return {};
    ::close(gate[1]);
    std::vector<int> codes;
    // Waits in the order of starting, not of finishing, so codes[i] belongs to body(i).
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal gives 100 plus the signal's number: SIGSEGV, 11, becomes 111,
        // apart from the small codes that the bodies return.
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status));
    }
    return codes;
}

// Runs inside a child, where a failed expectation would not reach the parent's results, so the
// outcome is an exit code: 0 for done, 1 for an exception, 3 for a level other than expected. On a
// new store expectLevel is 1, the default passed to GetInt; after SaveProgress it is 7.
int OpenAndWrite(const fs::path& folder, const std::string& key, int expectLevel) {
    try {
        SqliteSettingsStore s(folder);
        if (s.GetInt("currentLevel", 1) != expectLevel) return 3;
        s.SetInt("currentLevel", s.GetInt("currentLevel", 1));  // the model writes back what it read
        s.SetInt(key, 1);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

}  // namespace

TEST(StoreFault, ALockHeldByAnotherConnectionIsWaitedForAndPastTheTimeoutStopsTheStart) {
    const struct {
        const char* name;
        int holdMs;  // -1: until the store gave up
    } cases[] = {{"released within the timeout", 300}, {"held past the timeout", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch folder;
        SaveProgress(folder.path());
        const fs::path file = folder.path() / SqliteSettingsStore::kFileName;
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // An exclusive lock that even readers of a WAL file wait for.
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = value;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        std::thread release;
        if (c.holdMs >= 0)
            release = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.holdMs));
                sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_close(other);
            });
        try {
            SqliteSettingsStore s(folder.path());
            EXPECT_GE(c.holdMs, 0) << "opened while locked";
            EXPECT_EQ(s.GetInt("currentLevel", 1), 7);
            EXPECT_TRUE(s.movedAside().empty());
        } catch (const engine::Error& e) {
            EXPECT_LT(c.holdMs, 0) << e.what();
            EXPECT_THAT(e.what(), HasSubstr("settings store \"" + file.string() + "\" cannot be opened"));
            EXPECT_THAT(e.what(), HasSubstr("locked"));
            EXPECT_THAT(e.what(), HasSubstr("left as it is"));
        }
        if (release.joinable()) {
            release.join();
        } else {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        ExpectProgressKept(folder.path());
    }
}

TEST(StoreFault, AReadOnlyFileStopsTheStartAndIsLeftAsItIs) {
    Scratch folder;
    SaveProgress(folder.path());
    const fs::path file = folder.path() / SqliteSettingsStore::kFileName;
    const std::string before = Bytes(file);
    // Root writes any file whatever its mode: the store is opened by a child as nobody.
    fs::permissions(folder.path(), fs::perms::all);
    // The folder stays open to everyone and the file readable by everyone, so the missing write
    // permission is the one obstacle the child meets.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const bool root = ::geteuid() == 0;
    const std::vector<int> codes = AllAtOnce(1, [&](int) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. This happens in a child because the test process could not become root again.
        // Code 80 means the change was refused.
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 80;
        try {
            SqliteSettingsStore s(folder.path());
            return 1;
        } catch (const engine::Error& e) {
            const std::string what = e.what();
            std::fprintf(stderr, "%s\n", what.c_str());
            // The message has to tell both what failed and which file it was; either one missing
            // gives 2.
            return what.find("cannot be opened") != std::string::npos && what.find(file.string()) != std::string::npos ? 0 : 2;
        }
    });
    if (codes == std::vector<int>{80}) {
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        GTEST_SKIP() << "running as root, and a child cannot become an unprivileged user to meet a read-only file";
    }
    ASSERT_EQ(codes, std::vector<int>{0}) << "1: opened, 2: another message";
    // Compared before the store is opened again, since that opening may touch the file itself.
    EXPECT_EQ(Bytes(file), before);
    // ExpectProgressKept opens the store as usual, which this test has just shown to need a
    // writable file.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ExpectProgressKept(folder.path());
}

TEST(StoreFault, AFullDiskStopsTheStartOrTheWriteAndKeepsTheProgress) {
    Scratch scratch;
    const fs::path mnt = scratch.path() / "small";
    fs::create_directories(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "a small filesystem cannot be mounted here (" << std::strerror(errno) << ")";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mnt};
    const fs::path data = mnt / "data", filler = mnt / "filler";
    fs::create_directories(data);
    auto fill = [&] {
        std::ofstream out(filler, std::ios::binary | std::ios::app);
        const std::string block(4096, 'x');
        for (int i = 0; i < 1000 && out; ++i) out.write(block.data(), block.size()), out.flush();
    };

    // A first start on a full disk: no store, and nothing half made left behind.
    fill();
    try {
        SqliteSettingsStore s(data);
        ADD_FAILURE() << "created on a full disk";
    } catch (const engine::Error& e) { EXPECT_THAT(e.what(), HasSubstr("cannot be created")); }
    EXPECT_TRUE(fs::is_empty(data));
    fs::remove(filler);

    // A store with progress on a disk that fills up in play: the writes wait in memory, the
    // game goes on, and they reach the file once there is room again.
    SaveProgress(data);
    {
        SqliteSettingsStore s(data);
        fill();
        EXPECT_EQ(s.GetInt("currentLevel", 1), 7);
        for (int i = 0; i < 8; ++i) EXPECT_NO_THROW(s.SetString("big" + std::to_string(i), std::string(8192, 'a' + i % 26)));
        EXPECT_TRUE(s.HasUnsavedWrites()) << "every write succeeded on a full disk";
        EXPECT_EQ(s.GetString("big7"), std::string(8192, 'a' + 7));
        fs::remove(filler);
        for (int i = 0; i < 3000 && s.HasUnsavedWrites(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(s.HasUnsavedWrites());
    }
    ExpectProgressKept(data);
    SqliteSettingsStore after(data);
    EXPECT_EQ(after.GetString("big7"), std::string(8192, 'a' + 7));
}

TEST(StoreFault, FirstStartsAtOnceAllSucceedOnOneStore) {
    Scratch folder;
    // This folder does not exist yet, so the children compete to create it as well as the store in
    // it.
    const fs::path data = folder.path() / "data";
    const int n = 16;
    const std::vector<int> codes = AllAtOnce(n, [&](int i) { return OpenAndWrite(data, "start" + std::to_string(i), 1); });
    EXPECT_EQ(codes, std::vector<int>(n, 0)) << "1: an error (on stderr), 3: progress not as stored";
    SqliteSettingsStore s(data);
    EXPECT_TRUE(s.movedAside().empty());
    // Each child wrote a key of its own. If one start had put its new store in place of another's,
    // the keys written to the earlier one would be missing here.
    for (int i = 0; i < n; ++i) EXPECT_TRUE(s.HasKey("start" + std::to_string(i))) << i;
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_THAT(e.path().filename().string(), ::testing::StartsWith(SqliteSettingsStore::kFileName));
    // The prefix check above lets through SQLite's companion files, such as those ending in -wal
    // and -shm, but also a leftover whose name begins with the store's name and goes on with
    // .new-, so that is ruled out separately.
    for (const auto& e : fs::directory_iterator(data)) EXPECT_EQ(e.path().filename().string().find(".new-"), std::string::npos);
}

TEST(StoreFault, StartsAtOnceOverAStoreAllReadTheProgress) {
    Scratch folder;
    SaveProgress(folder.path());
    const int n = 24;
    const std::vector<int> codes =
        AllAtOnce(n, [&](int i) { return OpenAndWrite(folder.path(), "start" + std::to_string(i), 7); });
    EXPECT_EQ(codes, std::vector<int>(n, 0)) << "1: an error (on stderr), 3: progress not as stored";
    ExpectProgressKept(folder.path());
}

// Each round: a store file made corrupt, then twenty starts at once. One moves it aside and makes
// a fresh store; none fails with an I/O error from a journal taken from under it.
TEST(StoreFault, StartsAtOnceOverACorruptStoreAllStartOnOneFreshStore) {
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        Scratch folder;
        SaveProgress(folder.path());
        const fs::path file = folder.path() / SqliteSettingsStore::kFileName;
        {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(0);
            f << std::string(100, 'X');  // the header: "file is not a database"
        }
        const int n = 20;
        const std::vector<int> codes =
            AllAtOnce(n, [&](int i) { return OpenAndWrite(folder.path(), "start" + std::to_string(i), 1); });
        EXPECT_EQ(codes, std::vector<int>(n, 0)) << "1: an error (on stderr), 3: progress not as stored";
        int aside = 0;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            const std::string name = e.path().filename().string();
            aside += name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
                     name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos;
        }
        EXPECT_EQ(aside, 1);
        SqliteSettingsStore s(folder.path());
        for (int i = 0; i < n; ++i) EXPECT_TRUE(s.HasKey("start" + std::to_string(i))) << i;
    }
}

// Each row: a fault that starts while the game runs. Writes made meanwhile neither throw nor
// wait for the fault; they read back at once, wait in memory, and reach the file when it passes,
// the latest value of each key winning. What the file held before is untouched.
TEST(StoreFault, WritesThatFailInPlayWaitInMemoryAndReachTheFileWhenTheFaultPasses) {
    Scratch folder;
    SaveProgress(folder.path());
    const fs::path file = folder.path() / SqliteSettingsStore::kFileName;
    SqliteSettingsStore s(folder.path());
    // Another process writing: its transaction holds the file's write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NO_THROW(s.SetInt("currentLevel", 8));
    EXPECT_NO_THROW(s.SetInt("currentLevel", 9));  // the latest wins
    EXPECT_NO_THROW(s.SetString("note", "kept"));
    EXPECT_NO_THROW(s.SetFloat("volume", 0.25f));
    EXPECT_TRUE(s.HasUnsavedWrites());
    EXPECT_EQ(s.GetInt("currentLevel", 1), 9);
    EXPECT_EQ(s.GetString("note"), "kept");
    EXPECT_EQ(s.GetFloat("volume"), 0.25f);
    EXPECT_TRUE(s.HasKey("note"));
    EXPECT_EQ(s.GetInt("maxOpenedLevel", 1), 9);  // what the file held reads as before
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The worker writes them once the lock is gone; a generous bound only, never a timing claim.
    for (int i = 0; i < 3000 && s.HasUnsavedWrites(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(s.HasUnsavedWrites());
    // The next write goes straight to the file again.
    s.SetInt("hints", 3);
    EXPECT_FALSE(s.HasUnsavedWrites());
    SqliteSettingsStore again(folder.path());
    EXPECT_EQ(again.GetInt("currentLevel", 1), 9);
    EXPECT_EQ(again.GetInt("maxOpenedLevel", 1), 9);
    EXPECT_EQ(again.GetString("note"), "kept");
    EXPECT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_EQ(again.GetInt("hints", 0), 3);
}

TEST(StoreFault, AStoredNumberThatDoesNotFitGivesTheDefaultAndIsNotOverwrittenByIt) {
    Scratch folder;
    SaveProgress(folder.path());
    const fs::path file = folder.path() / SqliteSettingsStore::kFileName;
    // Goes around the store with a connection of its own, so it shows what the file really holds.
    // It returns the first column of the rows joined together, and an empty string for statements
    // that give no rows.
    auto raw = [&](const char* sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        std::string out;
        while (sqlite3_step(st) == SQLITE_ROW) out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    };
    // 9999999999 is above 2147483647, the largest 32-bit int.
    raw("UPDATE settings SET value = 9999999999 WHERE key = 'currentLevel'");
    // 1e300 is a valid double but far beyond the largest float, about 3.4e38, and 'two' is text in
    // a row that is read as an int.
    raw("INSERT INTO settings(key, kind, value) VALUES('volume', 1, 1e300), ('hints', 0, 'two')");
    engine::Log::ClearCaptured();
    {
        SqliteSettingsStore s(folder.path());
        EXPECT_EQ(s.GetInt("currentLevel", 1), 1);
        EXPECT_EQ(s.GetFloat("volume", 0.5f), 0.5f);
        EXPECT_EQ(s.GetInt("hints", 2), 2);
        int warnings = 0;
        for (const auto& l : engine::Log::Captured())
            if (l.level == engine::LogLevel::Warning && l.text.find("does not fit") != std::string::npos) ++warnings;
        // One warning for each of the three reads above.
        EXPECT_EQ(warnings, 3);
        // Loading writes back what it read: that must not replace the stored value with the default.
        s.SetInt("currentLevel", 1);
        s.SetFloat("volume", 0.5f);
        // Read while the store is still open: the values set just above equal the defaults it
        // handed out, and the file keeps the old ones.
        EXPECT_EQ(raw("SELECT value FROM settings WHERE key = 'currentLevel'"), "9999999999");
        EXPECT_EQ(raw("SELECT value FROM settings WHERE key = 'volume'"), "1.0e+300");
        // A real change is written.
        s.SetInt("currentLevel", 4);
        EXPECT_EQ(s.GetInt("currentLevel", 1), 4);
    }
    EXPECT_EQ(raw("SELECT value FROM settings WHERE key = 'currentLevel'"), "4");
}
