#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// A fresh engine per test, pointed at an assets folder under tests/fixtures (or the game's own).
class EngineTest : public ::testing::Test {
  protected:
    explicit EngineTest(std::string fixtureAssets = "engine") : fixture_(std::move(fixtureAssets)) {}
    void SetUp() override {
        engine::Log::ClearCaptured();
        engine::Engine::Options o;
        if (!fixture_.empty()) o.assets = std::string(TS_TEST_FIXTURES) + "/" + fixture_;
        engine_ = std::make_unique<engine::Engine>(o);
    }
    void TearDown() override { engine_.reset(); }
    engine::Engine& E() { return *engine_; }
    void Frames(int n = 1) { engine_->RunFrames(n, 1.0 / 60.0); }

  private:
    std::string fixture_;
    std::unique_ptr<engine::Engine> engine_;
};
