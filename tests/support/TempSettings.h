#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/SqliteSettingsStore.h"

// A real settings store file in a fresh temporary folder, current for the object's lifetime.
class TempSettings {
public:
    TempSettings() {
        std::string tmpl = (std::filesystem::path(::testing::TempDir()) / "ts-store-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = tmpl;
        Open();
    }
    ~TempSettings() {
        scope_.reset();
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    engine::SqliteSettingsStore& store() { return *store_; }
    const std::filesystem::path& folder() const { return folder_; }
    // Closes and opens the file again, as a new run of the game would.
    void Reopen() {
        scope_.reset();
        store_.reset();
        Open();
    }

private:
    void Open() {
        store_ = std::make_unique<engine::SqliteSettingsStore>(folder_);
        scope_ = std::make_unique<engine::SettingsStore::Scope>(*store_);
    }
    std::filesystem::path folder_;
    std::unique_ptr<engine::SqliteSettingsStore> store_;
    std::unique_ptr<engine::SettingsStore::Scope> scope_;
};
