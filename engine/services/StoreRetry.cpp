/*
 * Keeps failed settings writes in a map by key and lets one worker thread write them to the SQLite
 * file. Callers and the worker share the map, the failure count and the stop flag under one mutex,
 * which is released while SQLite runs. Each round copies the map, writes the copy in one
 * transaction, then drops the entries that are still unchanged. Failures lengthen the pause
 * between rounds; destruction removes that pause and sets a deadline.
 */
#include "engine/services/StoreRetry.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kBusyMs = 2000;  // off the frame: a write may wait for another process
constexpr auto kFirstWait = std::chrono::milliseconds(200);
constexpr auto kLongestWait = std::chrono::seconds(5);
constexpr auto kAtExit = std::chrono::seconds(10);

}  // namespace

// The thread starts in the body, once the mutex, map and flags that Run uses are constructed.
StoreRetry::StoreRetry(std::filesystem::path file) : file_(std::move(file)) {
    worker_ = std::thread([this] { Run(); });
}

// Blocks until the map is empty or a round begun after the deadline fails. The lock must be
// released before join, because the worker needs it to finish.
StoreRetry::~StoreRetry() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void StoreRetry::Put(const std::string& key, int kind, Value value) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_[key] = Write{kind, std::move(value)};
    }
    wake_.notify_all();
}

std::optional<StoreRetry::Write> StoreRetry::Find(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = pending_.find(key);
    if (it == pending_.end()) return std::nullopt;
    return it->second;
}

void StoreRetry::Forget(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.erase(key);
}

void StoreRetry::ForgetAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
}

std::size_t StoreRetry::waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

std::size_t StoreRetry::failedAttempts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

int StoreRetry::WriteBatch(const std::map<std::string, Write>& batch) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyMs);
        // Takes the write lock up front, so waiting for another process happens here and not
        // midway through the batch.
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* s = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db,
                                "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                -1, &s, nullptr);
    for (auto it = batch.begin(); rc == SQLITE_OK && it != batch.end(); ++it) {
        // SQLITE_STATIC makes no copy: the batch must outlive the step, and the bindings are
        // cleared before the next entry.
        sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 2, it->second.kind);
        if (auto* i = std::get_if<int>(&it->second.value))
            sqlite3_bind_int64(s, 3, *i);
        else if (auto* f = std::get_if<float>(&it->second.value))
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        else {
            const std::string& t = std::get<std::string>(it->second.value);
            sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(s);
        // A finished insert reports SQLITE_DONE; mapping it to SQLITE_OK keeps the loop going.
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    sqlite3_finalize(s);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The rollback's own result is dropped, so the caller sees the first failure.
    if (rc != SQLITE_OK && db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc;
}

void StoreRetry::Run() {
    auto wait = kFirstWait;
    std::chrono::steady_clock::time_point giveUp{};
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Only stopping_ ends this wait early. A Put does not, so frequent writes cannot defeat
        // the back-off.
        if (!stopping_) wake_.wait_for(lock, wait, [&] { return stopping_; });
        if (pending_.empty()) {
            if (stopping_) return;
            wait = kFirstWait;
            continue;
        }
        // At the end of the run what waits is still tried for a while: the game is closing, no
        // frame waits on it any more.
        if (stopping_ && giveUp == std::chrono::steady_clock::time_point{}) giveUp = std::chrono::steady_clock::now() + kAtExit;
        // Decided before the attempt, so one full try still starts after the deadline.
        const bool last = stopping_ && std::chrono::steady_clock::now() >= giveUp;
        // A copy lets Put and Find proceed while the disk is slow.
        const std::map<std::string, Write> batch = pending_;
        lock.unlock();
        const int rc = WriteBatch(batch);
        lock.lock();
        if (rc == SQLITE_OK) {
            // Only what was written goes: a key set again meanwhile waits with its newer value.
            for (const auto& [key, w] : batch)
                if (auto it = pending_.find(key);
                    it != pending_.end() && it->second.kind == w.kind && it->second.value == w.value)
                    pending_.erase(it);
            Log::Infof("settings store \"{}\": {} waiting writes stored", file_.string(), batch.size());
            wait = kFirstWait;
        } else {
            ++failed_;
            if (failed_ == 1 || failed_ % 20 == 0)
                Log::Warningf("settings store \"{}\": {} writes still wait ({}); trying again", file_.string(), batch.size(),
                              sqlite3_errstr(rc));
            // Successive failures wait 400, 800, 1600, 3200, then 5000 ms; a success returns to
            // 200.
            wait = std::min<std::chrono::milliseconds>(wait * 2, kLongestWait);
            if (last) {
                Log::Errorf("settings store \"{}\": {} changes could not be stored before the game closed", file_.string(),
                            batch.size());
                return;
            }
            // The timed wait above is skipped while stopping, so this short unlocked pause keeps
            // failing rounds from spinning.
            if (stopping_) {
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                lock.lock();
            }
        }
    }
}

}  // namespace engine
