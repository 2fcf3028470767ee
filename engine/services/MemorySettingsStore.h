#pragma once
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/services/SettingsStore.h"

namespace engine {

// A settings store that lives in memory only: tests, benchmarks and replays. Like the file store,
// it may be used from the HTTP worker as well as the main thread.
class MemorySettingsStore final : public SettingsStore {
  public:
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

  private:
    // Defined in the .cpp, so it can be instantiated only there; T must be one of the variant's
    // types.
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;

    mutable std::mutex mutex_;
    // The variant's active alternative doubles as the record of which type was last written.
    std::unordered_map<std::string, std::variant<int, float, std::string>> entries_;
};

}  // namespace engine
