#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/Components/GlobalVars.h"
#include "framework/Utility/SceneSearch.h"
#include "game/Contexts/ContextMain.h"
#include "game/GameComponents.h"
#include "tests/support/TempSettings.h"

// Notes the keys written, in order, and passes everything on to a real store file.
class NotingStore final : public engine::SettingsStore {
  public:
    explicit NotingStore(engine::SettingsStore& inner) : inner_(inner) {}
    std::vector<std::string> writes;

    int GetInt(const std::string& k, int d) const override { return inner_.GetInt(k, d); }
    void SetInt(const std::string& k, int v) override {
        writes.push_back(k + "=" + std::to_string(v));
        inner_.SetInt(k, v);
    }
    float GetFloat(const std::string& k, float d) const override { return inner_.GetFloat(k, d); }
    void SetFloat(const std::string& k, float v) override {
        writes.push_back(k);
        inner_.SetFloat(k, v);
    }
    std::string GetString(const std::string& k, const std::string& d) const override { return inner_.GetString(k, d); }
    void SetString(const std::string& k, const std::string& v) override {
        writes.push_back(k);
        inner_.SetString(k, v);
    }
    bool HasKey(const std::string& k) const override { return inner_.HasKey(k); }
    void DeleteKey(const std::string& k) override { inner_.DeleteKey(k); }
    void DeleteAll() override { inner_.DeleteAll(); }

  private:
    engine::SettingsStore& inner_;
};

// The game's own main scene on a fresh engine, over a real settings store file.
struct MainSceneFixture : ::testing::Test {
    MainSceneFixture() {
        RegisterGameComponents();
        ResetFlags();
        engine::Log::ClearCaptured();
    }
    ~MainSceneFixture() override { ResetFlags(); }
    static void ResetFlags() {
        GlobalVars::Vibration = 0;
        GlobalVars::Sound = 0;
    }

    // Loads the main scene (the root builds the container in its creation hook) and runs a frame.
    ContextMain& Start() {
        engine::Scene& s = engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        main = &s;
        root = Framework::Utility::SceneSearch::FindObjectOfType<ContextMain>();
        e.RunFrames(1);
        return *root;
    }
    // Root objects of the main scene, in order.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> out;
        for (const auto& r : main->roots()) out.push_back(r->name());
        return out;
    }

    TempSettings settings;
    engine::Engine e{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    engine::Scene* main = nullptr;
    ContextMain* root = nullptr;
};
