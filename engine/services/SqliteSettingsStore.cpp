#include "engine/services/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/services/StoreSync.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Moves `from` to `to` unless `to` exists (then -1 with errno EEXIST).
int RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    // No atomic form (the browser's file system, one process): nothing can come in between.
    if (::access(to, F_OK) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
#endif
}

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

// The file is not a store that can be read: SQLite says it is no database or corrupt, or it
// holds something else. Only this moves a file aside.
class Unreadable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A failed SQLite call on `db`: corruption becomes Unreadable, anything else an Error.
[[noreturn]] void Throw(sqlite3* db, int rc) {
    const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (IsCorruption(rc)) throw Unreadable(why);
    throw Error(why);
}

int Check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) Throw(db, rc);
    return rc;
}

// Runs a statement that yields one integer (a pragma).
int QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr));
    const int rc = sqlite3_step(s);
    const int v = rc == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    Check(db, rc);
    return v;
}

void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const std::string why = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        if (IsCorruption(rc)) throw Unreadable(why);
        throw Error(why);
    }
}

sqlite3* Open(const fs::path& file, int flags, int& rc) {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (db) {
        sqlite3_extended_result_codes(db, 1);
        // Before any query: another start may hold the file for a moment.
        sqlite3_busy_timeout(db, SqliteSettingsStore::kBusyTimeoutMs);
    }
    return db;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string Shown(const SqliteSettingsStore::Value& v);

}  // namespace

void SqliteSettingsStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteSettingsStore::Finalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

void SqliteSettingsStore::Configure(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // WAL with NORMAL sync: a commit is written before the call returns, so it survives the
    // process dying; only a power cut can take the last few.
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
}

namespace {

// Held while a start opens, checks and, when it must, moves aside and makes the store file: of
// starts that race over a corrupt file, one moves it while none of the others has it open (they
// would then read a journal taken from under them: "disk I/O error"); they open the fresh one.
class StartLock {
  public:
    // The lock is on the data folder itself, so that no lock file is left beside the store.
    explicit StartLock(const fs::path& file) : fd_(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;  // a folder that cannot be locked: SQLite's own locking still holds
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            if (std::chrono::steady_clock::now() >= giveUp)
                throw Error("settings store \"" + file.string() + "\" is being opened by another start for more than " +
                            std::to_string(kWaitMs / 1000) + " s; the file is left as it is");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~StartLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

  private:
    static constexpr int kWaitMs = 10000;
    int fd_;
};

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const fs::path& dataFolder) : file_(dataFolder / kFileName) {
    PrepareFolder(dataFolder);
    const StartLock starting(file_);
    // At most: create, find it unreadable, move it aside, create again.
    for (int attempt = 0;; ++attempt) {
        std::error_code ec;
        if (!fs::exists(file_, ec)) {
            if (ec) throw Error("settings store \"" + file_.string() + "\" cannot be looked at: " + ec.message());
            CreateFresh();
        }
        std::string why;
        // A start beside another one may find the new file's journal still being set up, and
        // SQLite then answers "locked" without waiting: try again until the busy timeout is spent.
        bool opened = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        for (;;) {
            try {
                opened = OpenExisting(why);
                break;
            } catch (const Error& e) {
                if (!std::strstr(e.what(), "database is locked") || std::chrono::steady_clock::now() >= giveUp) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        if (opened) break;
        db_.reset();
        if (attempt > 0) throw Error("settings store \"" + file_.string() + "\" is not readable right after it was made: " + why);
        MoveAside(why);
    }
    Prepare();
    // From here on the store is written in play: a write never waits for another process's lock
    // (it is retried off the frame instead, see Defer).
    sqlite3_busy_timeout(db_.get(), 0);
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

bool SqliteSettingsStore::OpenExisting(std::string& why) {
    std::error_code ec;
    if (fs::file_size(file_, ec) == 0 && !ec) {
        why = "the file is empty";
        return false;
    }
    const std::string left = "; the file is left as it is";
    int rc = SQLITE_OK;
    db_.reset(Open(file_, SQLITE_OPEN_READWRITE, rc));
    try {
        if (rc != SQLITE_OK) Throw(db_.get(), rc);
        sqlite3* db = db_.get();
        // SQLite falls back to reading only when it may not write; every set would then fail.
        if (sqlite3_db_readonly(db, "main") == 1) throw Error("it can only be read, not written");
        sqlite3_stmt* s = nullptr;
        Check(db, sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr));
        rc = sqlite3_step(s);
        const auto* text = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : nullptr;
        const std::string verdict = text ? text : "";
        sqlite3_finalize(s);
        Check(db, rc);
        if (verdict != "ok") throw Unreadable("its integrity check failed: " + verdict);
        if (QueryInt(db, "PRAGMA application_id") != kApplicationId) throw Unreadable("it is a database of another schema");
        if (QueryInt(db, "SELECT count(*) FROM pragma_table_info('settings') WHERE name IN ('key', 'kind', 'value')") != 3)
            throw Unreadable("it has no settings table of this game");
        Configure(db);
    } catch (const Unreadable& e) {
        why = e.what();
        return false;
    } catch (const Error& e) {
        db_.reset();
        throw Error("settings store \"" + file_.string() + "\" cannot be opened: " + e.what() + left);
    }
    return true;
}

void SqliteSettingsStore::CreateFresh() {
    // Built whole under a name of its own, then linked into place: a store file is never seen
    // half made, and of two starts that race here the second finds the first one's file.
    static int made = 0;
    const fs::path folder = file_.parent_path();
    const fs::path temp = file_.string() + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
    auto discard = [&] {
        std::error_code ec;
        fs::remove(temp, ec);
        fs::remove(temp.string() + "-journal", ec);
    };
    try {
        int rc = SQLITE_OK;
        Db db(Open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, rc));
        if (rc != SQLITE_OK) Throw(db.get(), rc);
        Exec(db.get(),
             "BEGIN;"
             "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
             "PRAGMA application_id=1414743380;"
             "COMMIT;");
        static_assert(kApplicationId == 1414743380);
        rc = sqlite3_close(db.release());
        if (rc != SQLITE_OK) throw Error(sqlite3_errstr(rc));
    } catch (const std::exception& e) {
        discard();
        throw Error("settings store \"" + file_.string() + "\" cannot be created: " + e.what());
    }
    if (::link(temp.c_str(), file_.c_str()) != 0 && errno != EEXIST) {
        // Folders that cannot hold hard links: a rename that still refuses to replace.
        const int linkErr = errno;
        if (RenameNoReplace(temp.c_str(), file_.c_str()) != 0 && errno != EEXIST) {
            discard();
            throw Error("settings store \"" + file_.string() + "\" cannot be created: " + std::strerror(linkErr));
        }
    }
    discard();
    SyncFolder(folder);
}

void SqliteSettingsStore::MoveAside(const std::string& why) {
    const std::string base = file_.string() + ".corrupt-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file_, aside, ec);
    if (ec)
        throw Error("the settings store \"" + file_.string() + "\" is not readable (" + why +
                    ") and cannot be moved aside: " + ec.message());
    // Its journal files belong to it: left here, they would be read into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = file_.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, aside + suffix, ec);
    }
    movedAside_ = aside;
    Log::Errorf("settings store \"{}\" is not readable ({}); moved it to \"{}\" and started a fresh store", file_.string(), why,
                aside);
}

void SqliteSettingsStore::Prepare() {
    const std::pair<Statement*, const char*> statements[] = {
        {&get_, "SELECT kind, value FROM settings WHERE key = ?1"},
        {&set_,
         "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&has_, "SELECT 1 FROM settings WHERE key = ?1"},
        {&delete_, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM settings"},
    };
    for (const auto& [slot, sql] : statements) {
        sqlite3_stmt* s = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        slot->reset(s);
        if (rc != SQLITE_OK) Fail("cannot be read");
    }
}

void SqliteSettingsStore::Fail(const char* what) const {
    throw Error("settings store \"" + file_.string() + "\" " + what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
}

namespace {
std::string Shown(const SqliteSettingsStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return std::to_string(*f);
    return "\"" + std::get<std::string>(v) + "\"";
}
}  // namespace

template <class F>
void SqliteSettingsStore::Read(const std::string& key, int kind, const Value& defaultValue, F&& read) const {
    sqlite3_stmt* s = get_.get();
    StatementUse use(s);
    BindKey(s, key);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return;
    if (rc != SQLITE_ROW) Fail("cannot be read");
    // An integer is read from whatever holds a whole number (30, 30.0, "30"); another kind than
    // asked for does not read otherwise: the default is used and the stored value kept, as for a
    // number that does not fit.
    if ((sqlite3_column_int(s, 0) == kind || kind == kInt) && read(s)) return;
    Log::Warningf("settings store \"{}\": the value of \"{}\" ({}) does not fit; using {} and keeping the stored value",
                  file_.string(), key,
                  reinterpret_cast<const char*>(sqlite3_column_text(s, 1))
                      ? reinterpret_cast<const char*>(sqlite3_column_text(s, 1))
                      : "null",
                  Shown(defaultValue));
    unread_[key] = defaultValue;
}

template <class F>
void SqliteSettingsStore::Upsert(const std::string& key, int kind, const Value& value, F&& bind) {
    if (auto it = unread_.find(key); it != unread_.end()) {
        // Writing back the default handed out for a value that could not be read would lose it.
        if (it->second == value) return;
        unread_.erase(it);
    }
    // While writes wait, new ones join them, so none overtakes an older one of its key.
    if (retry_ && retry_->waiting() > 0) {
        retry_->Put(key, kind, value);
        return;
    }
    sqlite3_stmt* s = set_.get();
    StatementUse use(s);
    BindKey(s, key);
    sqlite3_bind_int(s, 2, kind);
    bind(s);
    if (sqlite3_step(s) == SQLITE_DONE) {
        StoreWritten(file_);
        return;
    }
    const int rc = sqlite3_extended_errcode(db_.get());
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_PERM:
            Defer(key, kind, value, rc);
            return;
        default:
            Fail("cannot be written");
    }
}

void SqliteSettingsStore::Defer(const std::string& key, int kind, const Value& value, int rc) {
    if (!retry_) retry_ = std::make_unique<StoreRetry>(file_);
    if (retry_->waiting() == 0)
        Log::Warningf("settings store \"{}\" cannot be written now ({}); keeping the change and trying again", file_.string(),
                      sqlite3_errstr(rc));
    retry_->Put(key, kind, value);
}

const SqliteSettingsStore::Value* SqliteSettingsStore::Waiting(const std::string& key, int kind, Value& holder) const {
    if (!retry_) return nullptr;
    const auto w = retry_->Find(key);
    if (!w || w->kind != kind) return nullptr;
    holder = w->value;
    return &holder;
}

bool SqliteSettingsStore::HasUnsavedWrites() const {
    std::lock_guard lock(mutex_);
    return retry_ && retry_->waiting() > 0;
}

std::size_t SqliteSettingsStore::unsavedWrites() const {
    std::lock_guard lock(mutex_);
    return retry_ ? retry_->waiting() : 0;
}

void SqliteSettingsStore::RunKeyed(const Statement& statement, const std::string* key) {
    // Deletes: a deleted value is no longer one the store could not read.
    if (key)
        unread_.erase(*key);
    else
        unread_.clear();
    if (retry_) key ? retry_->Forget(*key) : retry_->ForgetAll();
    sqlite3_stmt* s = statement.get();
    StatementUse use(s);
    if (key) BindKey(s, *key);
    if (sqlite3_step(s) != SQLITE_DONE) Fail("cannot be written");
    StoreWritten(file_);
}

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    Value held;
    if (const Value* w = Waiting(key, kInt, held)) return std::get<int>(*w);
    int v = defaultValue;
    Read(key, kInt, defaultValue, [&](sqlite3_stmt* s) {
        // A whole number however it is stored (30, 30.0, "30") reads; "30x" or 30.5 does not.
        std::optional<int> n;
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER:
                n = CheckedNumber<int>(sqlite3_column_int64(s, 1));
                break;
            case SQLITE_FLOAT:
                n = CheckedNumber<int>(sqlite3_column_double(s, 1));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                const int size = sqlite3_column_bytes(s, 1);
                int parsed = 0;
                if (text && size > 0) {
                    const auto [end, ec] = std::from_chars(text, text + size, parsed);
                    if (ec == std::errc() && end == text + size) n = parsed;
                }
                break;
            }
            default:
                break;
        }
        if (n) v = *n;
        return n.has_value();
    });
    return v;
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    Upsert(key, kInt, value, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

float SqliteSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    Value held;
    if (const Value* w = Waiting(key, kFloat, held)) return std::get<float>(*w);
    float v = defaultValue;
    Read(key, kFloat, defaultValue, [&](sqlite3_stmt* s) {
        const int type = sqlite3_column_type(s, 1);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
        const auto f = CheckedNumber<float>(sqlite3_column_double(s, 1));
        if (f) v = *f;
        return f.has_value();
    });
    return v;
}

void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    Upsert(key, kFloat, value, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    Value held;
    if (const Value* w = Waiting(key, kString, held)) return std::get<std::string>(*w);
    std::string v = defaultValue;
    Read(key, kString, defaultValue, [&](sqlite3_stmt* s) {
        const int type = sqlite3_column_type(s, 1);
        if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        return true;
    });
    return v;
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    Upsert(key, kString, value,
           [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC); });
}

bool SqliteSettingsStore::IsUnreadable(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return unread_.count(key) != 0;
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (retry_ && retry_->Find(key)) return true;
    sqlite3_stmt* s = has_.get();
    StatementUse use(s);
    BindKey(s, key);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("cannot be read");
    return rc == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    RunKeyed(delete_, &key);
}

void SqliteSettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    RunKeyed(deleteAll_, nullptr);
}

std::vector<SettingsStore::Entry> SqliteSettingsStore::Entries() const {
    std::lock_guard lock(mutex_);
    // Rare (a recording's start), so not kept prepared.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "SELECT key, kind, value FROM settings ORDER BY key", -1, &s, nullptr) != SQLITE_OK)
        Fail("cannot be read");
    std::vector<Entry> out;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        Entry e{std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0))), 0};
        // A number that does not fit reads as its default (GetInt, GetFloat): leave it out.
        switch (sqlite3_column_int(s, 1)) {
            case kInt: {
                const auto n = CheckedNumber<int>(sqlite3_column_int64(s, 2));
                if (!n) continue;
                e.value = *n;
                break;
            }
            case kFloat: {
                const auto f = CheckedNumber<float>(sqlite3_column_double(s, 2));
                if (!f) continue;
                e.value = *f;
                break;
            }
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
