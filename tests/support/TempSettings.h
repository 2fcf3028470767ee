#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/SqliteSettingsStore.h"
#include "tests/support/TempFolder.h"

// A real settings store file in a fresh temporary folder, current for the object's lifetime.
class TempSettings {
  public:
    TempSettings() { Open(); }
    ~TempSettings() {
        scope_.reset();
        store_.reset();
    }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    engine::SqliteSettingsStore& store() { return *store_; }
    const std::filesystem::path& folder() const { return folder_.path(); }
    // Closes and opens the file again, as a new run of the game would.
    void Reopen() {
        scope_.reset();
        store_.reset();
        Open();
    }

  private:
    void Open() {
        store_ = std::make_unique<engine::SqliteSettingsStore>(folder_.path());
        scope_ = std::make_unique<engine::SettingsStore::Scope>(*store_);
    }
    TempFolder folder_{"ts-store"};
    std::unique_ptr<engine::SqliteSettingsStore> store_;
    std::unique_ptr<engine::SettingsStore::Scope> scope_;
};
