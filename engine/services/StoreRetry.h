#pragma once
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace engine {

// Writes of the settings store that failed in play (a full disk, another process holding the
// file), kept in memory and written by a worker thread of its own, on its own connection, until
// they get through. The frame never waits on it: handing a write over takes a lock held only
// while entries are copied. The latest value of each key wins; when the worker has written them,
// the store file is up to date again. What the file already holds is never touched otherwise.
class StoreRetry {
  public:
    using Value = std::variant<int, float, std::string>;
    // `kind` as the store file keeps it: 0 integer, 1 float, 2 text.
    struct Write {
        int kind;
        Value value;
    };

    explicit StoreRetry(std::filesystem::path file);
    // One last attempt to write what is still waiting, then the worker stops.
    ~StoreRetry();
    StoreRetry(const StoreRetry&) = delete;
    StoreRetry& operator=(const StoreRetry&) = delete;

    void Put(const std::string& key, int kind, Value value);
    // The waiting value of `key`, if one waits.
    std::optional<Write> Find(const std::string& key) const;
    void Forget(const std::string& key);
    void ForgetAll();
    // Writes waiting to reach the file.
    std::size_t waiting() const;
    // Attempts the worker has made that failed, for tests and the log.
    std::size_t failedAttempts() const;

  private:
    void Run();
    // Writes `batch` in one transaction; the SQLite result code.
    int WriteBatch(const std::map<std::string, Write>& batch);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, Write> pending_;
    std::size_t failed_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
