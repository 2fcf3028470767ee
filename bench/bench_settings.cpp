// 10,000 SetInt calls through the SQLite settings store against the same 10,000 single-row upserts
// made with raw SQLite prepared statements on a file with the same settings.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_support/RatioReport.h"
#include "engine/services/SqliteSettingsStore.h"

namespace fs = std::filesystem;

namespace {

// Times two ways of writing the same key sequence to a fresh database in a temporary folder, then
// prints the CPU time of the first over the second. Both benchmarks walk the shared key list and
// store a rising integer, so they differ only in the path down to SQLite. RunWithRatio finds their
// times by the registered function names, so a rename must reach main too.
constexpr int kWrites = 10000;

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        // Only 500 keys are distinct: i = 0 and i = 500 both give level0.stars. On a new table the
        // first 500 writes insert and the other 9,500 update.
        for (int i = 0; i < kWrites; ++i) k.push_back("level" + std::to_string(i % 500) + ".stars");
        return k;
    }();
    return keys;
}

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "ts-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so tmpl holds the real path afterwards.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempFolder() { fs::remove_all(path); }
};

void SettingsStoreSetInt(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the folder outlives the store.
    TempFolder folder;
    engine::SqliteSettingsStore store(folder.path);
    // Runs on across iterations, so a key never gets the value it already holds.
    int v = 0;
    for (auto _ : state)
        for (const std::string& key : Keys()) store.SetInt(key, ++v);
    state.SetItemsProcessed(state.iterations() * kWrites);
}

void RawSqliteUpsert(benchmark::State& state) {
    TempFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path / "settings.sqlite3").c_str(), &db);
    engine::SqliteSettingsStore::Configure(db);
    sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    int v = 0;
    for (auto _ : state) {
        for (const std::string& key : Keys()) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying; the static key list
            // outlives each step.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int64(upsert, 3, ++v);
            if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            // A stepped statement must be reset before it can be bound again.
            sqlite3_reset(upsert);
            sqlite3_clear_bindings(upsert);
        }
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
    // sqlite3_close refuses with SQLITE_BUSY while a statement is unfinalized.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(RawSqliteUpsert)->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsStoreSetInt)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::RunWithRatio(argc, argv, "SettingsStoreSetInt", "RawSqliteUpsert", "settings store / raw SQLite");
}
