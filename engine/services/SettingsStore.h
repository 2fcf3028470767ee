#pragma once
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The key-value settings store: integer, float and string entries. An entry read as another type
// than it was written gives the default. Every set is stored when it returns.
// A store may be called from more than one thread: the revenue outbox is written from the HTTP
// worker while the game's models use the store in frames.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // True when the last read of `key` found a value it could not use and handed out the default
    // (the stored value is kept); a store that reads everything never says so.
    virtual bool IsUnreadable(const std::string& /*key*/) const { return false; }
    // True while writes that could not be stored yet wait to be retried (the player is told).
    virtual bool HasUnsavedWrites() const { return false; }
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    struct Entry {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    // Every entry, ordered by key (input recordings keep the store a session started from). A store
    // that cannot list its entries says so with an error.
    virtual std::vector<Entry> Entries() const;

    // The process-wide store the game's models use; an error when none is set.
    static SettingsStore& Current();
    static SettingsStore* TryCurrent();
    // Returns the store that was current before.
    static SettingsStore* SetCurrent(SettingsStore* store);

    // Makes a store current for a scope and puts the previous one back.
    class Scope {
      public:
        explicit Scope(SettingsStore& store) : previous_(SetCurrent(&store)) {}
        ~Scope() { SetCurrent(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        SettingsStore* previous_;
    };
};

}  // namespace engine
