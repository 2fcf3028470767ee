#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/services/SettingsStore.h"
#include "engine/services/StoreRetry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The settings store in one SQLite file, <data folder>/settings.sqlite3, in WAL mode. Keys and
// values only ever reach SQLite as bound parameters of prepared statements. Every set is its own
// committed transaction before it returns, so it survives the process being killed right after.
// Each call holds the store's lock: the HTTP worker writes the revenue outbox through it too.
class SqliteSettingsStore final : public SettingsStore {
  public:
    static constexpr const char* kFileName = "settings.sqlite3";
    // How long a start waits for another process that holds the file locked.
    static constexpr int kBusyTimeoutMs = 2000;
    using Value = std::variant<int, float, std::string>;

    // Creates the folder when missing. A folder that cannot be created or written is an error
    // naming it.
    // A file that SQLite finds is not a database or corrupt, whose integrity check fails, or that
    // holds another schema, is moved aside to "settings.sqlite3.corrupt-<UTC time>" (logged as an
    // error naming both paths) and a fresh store starts. Every other failure (locked past the
    // timeout, I/O, a full disk, no permission, a read-only file) is an error naming the file and
    // the reason, and the file is left as it is: the player's progress is never given up for a
    // fault that may pass.
    // A new store is built under a temporary name and linked into place, so starts that race to
    // create it all end up on the one file.
    explicit SqliteSettingsStore(const std::filesystem::path& dataFolder);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable file was moved when this store opened; empty when none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    // A stored value that does not fit the type asked for (9999999999 as a 32-bit integer, a
    // float beyond a float's range) gives the default with a warning; setting that same default
    // back is skipped, so a value the store could not read is not overwritten by reading it.
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    bool IsUnreadable(const std::string& key) const override;
    // A write that fails once the store is open (a full disk, another process holding the file
    // locked, an I/O fault) does not stop the game and the frame does not wait for it: the value
    // is kept in memory (reads see it) and written by a worker until it gets through.
    bool HasUnsavedWrites() const override;
    std::size_t unsavedWrites() const;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<Entry> Entries() const override;

    // The pragmas every connection to a store file uses; shared with the benchmark's baseline.
    static void Configure(sqlite3* db);

  private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* s) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

    // False with the reason when the file is unreadable (corrupt, not a database, foreign);
    // throws for every other failure.
    bool OpenExisting(std::string& why);
    void CreateFresh();
    void MoveAside(const std::string& why);
    void Prepare();
    [[noreturn]] void Fail(const char* what) const;
    // Reads the entry of `key` when it has the kind; `read` takes the value from the statement
    // and returns false when it does not fit, which gives the default.
    template <class F>
    void Read(const std::string& key, int kind, const Value& defaultValue, F&& read) const;
    // Writes the entry of `key`; `bind` binds the value as parameter 3.
    template <class F>
    void Upsert(const std::string& key, int kind, const Value& value, F&& bind);
    // Runs one of the delete statements, for `key` or, without one, for every key.
    void RunKeyed(const Statement& statement, const std::string* key);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    // Taken by every public call; the statements, the retry and unread_ are shared state.
    mutable std::mutex mutex_;
    // Declared before the statements: they are finalised first.
    Db db_;
    Statement get_, set_, has_, delete_, deleteAll_;
    // Writes that failed in play, retried off the frame; made at the first such failure.
    std::unique_ptr<StoreRetry> retry_;
    void Defer(const std::string& key, int kind, const Value& value, int rc);
    // The waiting value of `key` when it has the kind.
    const Value* Waiting(const std::string& key, int kind, Value& holder) const;
    // Keys whose stored value could not be read, with the default handed out instead.
    mutable std::unordered_map<std::string, Value> unread_;
};

}  // namespace engine
