#include "engine/services/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Marks a file as a settings store of this game ("TSET"), so a database of another schema is told
// apart from ours.
constexpr int kApplicationId = 0x54534554;
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// Resets a statement when the call that used it ends, whichever way.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* s_;
};

void BindKey(sqlite3_stmt* s, const std::string& key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

void PrepareFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw Error("cannot create the data folder \"" + folder.string() + "\": " + ec.message());
    if (!fs::is_directory(folder, ec)) throw Error("the data folder \"" + folder.string() + "\" is not a folder");
    // A write test: a folder can exist and still refuse new files.
    const fs::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw Error("the data folder \"" + folder.string() + "\" cannot be written: " + std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// Runs a statement that yields one integer (a pragma); throws with SQLite's reason.
int QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw Error(sqlite3_errmsg(db));
    const int rc = sqlite3_step(s);
    const int v = rc == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw Error(sqlite3_errmsg(db));
    return v;
}

void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string why = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw Error(why);
    }
}

}  // namespace

void SqliteSettingsStore::Configure(sqlite3* db) {
    sqlite3_busy_timeout(db, 2000);
    // WAL with NORMAL sync: a commit is written before the call returns, so it survives the
    // process dying; only a power cut can take the last few.
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
}

SqliteSettingsStore::SqliteSettingsStore(const fs::path& dataFolder) : file_(dataFolder / kFileName) {
    PrepareFolder(dataFolder);
    std::error_code ec;
    if (fs::exists(file_, ec)) {
        std::string why;
        if (!OpenExisting(why)) {
            Close();
            MoveAside(why);
        }
    }
    if (!db_) OpenFresh();
    Prepare();
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

void SqliteSettingsStore::Close() {
    for (sqlite3_stmt** s : {&get_, &set_, &has_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteSettingsStore::OpenExisting(std::string& why) {
    std::error_code ec;
    if (fs::file_size(file_, ec) == 0 && !ec) {
        why = "the file is empty";
        return false;
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : "it cannot be opened";
        return false;
    }
    try {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK) throw Error(sqlite3_errmsg(db_));
        const int rc = sqlite3_step(s);
        const auto* text = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : nullptr;
        const std::string verdict = text ? text : "";
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW) throw Error(sqlite3_errmsg(db_));
        if (verdict != "ok") throw Error("its integrity check failed: " + verdict);
        if (QueryInt(db_, "PRAGMA application_id") != kApplicationId) throw Error("it is a database of another schema");
        if (QueryInt(db_, "SELECT count(*) FROM pragma_table_info('settings') WHERE name IN ('key', 'kind', 'value')") != 3)
            throw Error("it has no settings table of this game");
        Configure(db_);
    } catch (const Error& e) {
        why = e.what();
        return false;
    }
    return true;
}

void SqliteSettingsStore::OpenFresh() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        Fail("cannot be created");
    try {
        Configure(db_);
        Exec(db_,
             "BEGIN;"
             "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
             "PRAGMA application_id=1414743380;"
             "COMMIT;");
    } catch (const Error& e) {
        throw Error("settings store \"" + file_.string() + "\" cannot be created: " + e.what());
    }
    static_assert(kApplicationId == 1414743380);
}

void SqliteSettingsStore::MoveAside(const std::string& why) {
    const std::string base = file_.string() + ".corrupt-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file_, aside, ec);
    if (ec) throw Error("the settings store \"" + file_.string() + "\" is not readable (" + why + ") and cannot be moved aside: " + ec.message());
    // Its journal files belong to it: left here, they would be read into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = file_.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, aside + suffix, ec);
    }
    movedAside_ = aside;
    Log::Errorf("settings store \"{}\" is not readable ({}); moved it to \"{}\" and started a fresh store", file_.string(), why, aside);
}

void SqliteSettingsStore::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT kind, value FROM settings WHERE key = ?1"},
        {&set_,
         "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&has_, "SELECT 1 FROM settings WHERE key = ?1"},
        {&delete_, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM settings"},
    };
    for (const auto& [slot, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) Fail("cannot be read");
}

void SqliteSettingsStore::Fail(const char* what) const {
    throw Error("settings store \"" + file_.string() + "\" " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
}

template <class F>
bool SqliteSettingsStore::Read(const std::string& key, int kind, F&& read) const {
    StatementUse use(get_);
    BindKey(get_, key);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) Fail("cannot be read");
    if (sqlite3_column_int(get_, 0) != kind) return false;
    read(get_);
    return true;
}

template <class F>
void SqliteSettingsStore::Upsert(const std::string& key, int kind, F&& bind) {
    StatementUse use(set_);
    BindKey(set_, key);
    sqlite3_bind_int(set_, 2, kind);
    bind(set_);
    if (sqlite3_step(set_) != SQLITE_DONE) Fail("cannot be written");
}

void SqliteSettingsStore::RunKeyed(sqlite3_stmt* s, const std::string* key) {
    StatementUse use(s);
    if (key) BindKey(s, *key);
    if (sqlite3_step(s) != SQLITE_DONE) Fail("cannot be written");
}

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    int v = defaultValue;
    Read(key, kInt, [&](sqlite3_stmt* s) { v = static_cast<int>(sqlite3_column_int64(s, 1)); });
    return v;
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) {
    Upsert(key, kInt, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

float SqliteSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    float v = defaultValue;
    Read(key, kFloat, [&](sqlite3_stmt* s) { v = static_cast<float>(sqlite3_column_double(s, 1)); });
    return v;
}

void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    Upsert(key, kFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string v = defaultValue;
    Read(key, kString, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return v;
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    Upsert(key, kString, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    StatementUse use(has_);
    BindKey(has_, key);
    const int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("cannot be read");
    return rc == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteKey(const std::string& key) { RunKeyed(delete_, &key); }

void SqliteSettingsStore::DeleteAll() { RunKeyed(deleteAll_, nullptr); }

std::vector<SettingsStore::Entry> SqliteSettingsStore::Entries() const {
    // Rare (a recording's start), so not kept prepared.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings ORDER BY key", -1, &s, nullptr) != SQLITE_OK) Fail("cannot be read");
    std::vector<Entry> out;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        Entry e{std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0))), 0};
        switch (sqlite3_column_int(s, 1)) {
            case kInt: e.value = static_cast<int>(sqlite3_column_int64(s, 2)); break;
            case kFloat: e.value = static_cast<float>(sqlite3_column_double(s, 2)); break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                e.value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
            }
        }
        out.push_back(std::move(e));
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) Fail("cannot be read");
    return out;
}

}  // namespace engine
