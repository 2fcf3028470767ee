/*
 * Keeps settings in a hash map of typed values, with one mutex held by each access. The typed
 * getters share Get, while the setters replace the whole entry, including its type.
 */
#include "engine/services/MemorySettingsStore.h"

#include <algorithm>

namespace engine {

// Takes the lock itself, so the getters must not hold it: the mutex is not recursive. After
// SetInt, GetFloat on the same key gives the default although HasKey is true.
template <class T>
T MemorySettingsStore::Get(const std::string& key, const T& defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }
void MemorySettingsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    entries_[key] = value;
}
float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }
void MemorySettingsStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    entries_[key] = value;
}
std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}
void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    entries_[key] = value;
}
bool MemorySettingsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.count(key) != 0;
}
// Deleting an absent key does nothing.
void MemorySettingsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
}
void MemorySettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// Returns copies, which later writes do not touch. The map has no order of its own, so the sort
// supplies the order by key.
std::vector<SettingsStore::Entry> MemorySettingsStore::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> out;
    out.reserve(entries_.size());
    for (const auto& [k, v] : entries_) out.push_back({k, v});
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

}  // namespace engine
