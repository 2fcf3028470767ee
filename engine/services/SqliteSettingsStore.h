#pragma once
#include <filesystem>
#include <string>

#include "engine/services/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The settings store in one SQLite file, <data folder>/settings.sqlite3, in WAL mode. Keys and
// values only ever reach SQLite as bound parameters of prepared statements. Every set is its own
// committed transaction before it returns, so it survives the process being killed right after.
class SqliteSettingsStore final : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.sqlite3";

    // Creates the folder when missing. A folder that cannot be created or written is an error
    // naming it. A file that is not a readable store is moved aside to
    // "settings.sqlite3.corrupt-<UTC time>" (logged as an error naming both paths) and a fresh
    // store starts; nothing is overwritten in place.
    explicit SqliteSettingsStore(const std::filesystem::path& dataFolder);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable file was moved when this store opened; empty when none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<Entry> Entries() const override;

    // The pragmas every connection to a store file uses; shared with the benchmark's baseline.
    static void Configure(sqlite3* db);

private:
    bool OpenExisting(std::string& why);
    void OpenFresh();
    void MoveAside(const std::string& why);
    void Prepare();
    void Close();
    [[noreturn]] void Fail(const char* what) const;
    // Reads the entry of `key` when it has the kind; `read` takes the value from the statement.
    template <class F>
    bool Read(const std::string& key, int kind, F&& read) const;
    // Writes the entry of `key`; `bind` binds the value as parameter 3.
    template <class F>
    void Upsert(const std::string& key, int kind, F&& bind);
    void RunKeyed(sqlite3_stmt* statement, const std::string* key);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
