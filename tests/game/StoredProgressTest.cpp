#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <string>

#include <gmock/gmock.h>

#include "engine/ui/ImmediateGui.h"
#include "game/Common/StoreNotice.h"
#include "game/Models/LevelModel.h"
#include "engine/scene/SceneManager.h"
#include "framework/Utility/SceneSearch.h"
#include "tests/game/ScreenWalk.h"
#include "tests/support/ShippedLevels.h"

namespace {

struct StoredProgressTest : ScreenWalk {
    // Puts a raw value into the store file, as another program (or a damaged disk) might.
    void Raw(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(settings.store().file().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    std::string Stored(const std::string& key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(settings.store().file().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT quote(value) FROM settings WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "(absent)";
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    static int Warnings() {
        int n = 0;
        for (const auto& l : engine::Log::Captured()) n += l.level == engine::LogLevel::Warning;
        return n;
    }
};

// Each row: the progress a store holds (as SQL values, kind 0 = integer, 2 = text) and what the
// game plays with; whatever it does not read as valid stays in the store exactly as it was.
TEST_F(StoredProgressTest, StoredLevelsAreReadIntoTheGamesRangeAndWhatDoesNotReadIsKept) {
    const int last = ShippedLevels();
    const struct {
        const char* maxOpened;  // SQL value under "maxOpenedLevel", kind 0
        const char* current;    // SQL value under "currentLevel", kind 0
        int wantMaxOpened, wantCurrent;
        const char* keptMaxOpened;  // the stored value after the start, quote()d
        const char* keptCurrent;
        int warnings;
    } rows[] = {
        {"-2147483648", "-2147483648", 1, 1, "-2147483648", "-2147483648", 2},
        {"2147483647", "3", last, 3, "2147483647", "3", 1},
        {"30", "2147483647", last, last, "30", "2147483647", 1},  // the started level is open, in play only
        {"0", "0", 1, 1, "0", "0", 2},
        {"30.0", "5", 30, 5, "30.0", "5", 0},   // a whole number stored as a real reads
        {"'30'", "5", 30, 5, "'30'", "5", 0},   // and as text
        {"'30x'", "5", 5, 5, "'30x'", "5", 1},  // does not read: default, raised by the level, kept
        {"30.5", "5", 5, 5, "30.5", "5", 1},
        {"9999999999", "7", 7, 7, "9999999999", "7", 1},
        {"12", "7", 12, 7, "12", "7", 0},  // in range: played and kept as it is
        {"5", "7", 7, 7, "7", "7", 0},     // the started level opens (written: both read)
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.maxOpened) + " / " + row.current);
        Raw(std::string("DELETE FROM settings; INSERT INTO settings(key, kind, value) VALUES ('maxOpenedLevel', 0, ") +
            row.maxOpened + "), ('currentLevel', 0, " + row.current + "), ('lastLevelCompleted', 0, 0)");
        settings.Reopen();
        engine::Log::ClearCaptured();
        {
            engine::Engine run{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
            main = &engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
            root = Framework::Utility::SceneSearch::FindObjectOfType<ContextMain>();
            ASSERT_NE(root, nullptr);
            ContextMain& r = *root;
            run.RunFrames(1);
            LevelModel& level = *r.Resolve<LevelModel>();
            EXPECT_EQ(level.MaxOpenedLevel(), row.wantMaxOpened);
            EXPECT_EQ(level.CurrentLevel(), row.wantCurrent);
            EXPECT_EQ(Warnings(), row.warnings);
            // The map opens on it: every level up to the opened one can be played.
            Click("Play");
            Frames(3);
            const auto& items = r.levelMapView->levelMapItems;
            ASSERT_EQ(items.size(), static_cast<size_t>(ShippedLevels()));
            for (int i = 0; i < ShippedLevels(); ++i)
                EXPECT_EQ(items[i]->chooseLevelBtn->enabled(), i < row.wantMaxOpened) << i + 1;
        }
        EXPECT_EQ(Stored("maxOpenedLevel"), row.keptMaxOpened);
        EXPECT_EQ(Stored("currentLevel"), row.keptCurrent);
    }
}

// The store's file held by another process while the player wins and goes on: no frame waits,
// every screen comes as it should, a notice says the progress waits, and once the file is free
// the progress reaches it and the notice goes.
TEST_F(StoredProgressTest, AStoreThatCannotBeWrittenInPlayNeitherStopsTheGameNorLosesTheProgress) {
    Start();
    auto notice = [&] {
        const auto& gui = engine::Engine::Current().Module<engine::ImmediateGui>();
        for (int i = 0; i < gui.labelCount(); ++i)
            if (gui.label(i).text == StoreNotice::kText) return true;
        return false;
    };
    Frames(2);
    EXPECT_FALSE(notice());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(settings.store().file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Click("Play");
    Click("Level 1");
    ASSERT_EQ(Screens(), "level");
    WinLevel();
    Click("Next");
    EXPECT_EQ(Screens(), "level");
    EXPECT_EQ(TextOf("Canvas/GameProcess/LevelCaption"), "LEVEL 2");
    EXPECT_TRUE(settings.store().HasUnsavedWrites());
    Frames(1);
    EXPECT_TRUE(notice());
    EXPECT_EQ(Stored("currentLevel"), "1");  // the file as it was: nothing half written
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // A generous bound only: the worker retries within a few seconds.
    for (int i = 0; i < 3000 && settings.store().HasUnsavedWrites(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Frames(1);
    EXPECT_FALSE(notice());
    EXPECT_EQ(Stored("currentLevel"), "2");
    EXPECT_EQ(Stored("maxOpenedLevel"), "2");
}

}  // namespace
