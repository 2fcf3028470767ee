#pragma once
#include <memory>
#include <string>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Models/LevelModel.h"
#include "tests/game/ScreenWalk.h"

// The main scene walked screen by screen, with the haptics recorded (ScreensTest.cpp and
// ScreenControlsTest.cpp share it).
struct ScreensTest : ScreenWalk {
    engine::RecordingHapticsBackend* haptics = nullptr;
    ScreensTest() { haptics = &engine::Haptics::Get().SetBackend(std::make_unique<engine::RecordingHapticsBackend>()); }
    ~ScreensTest() override { DeveloperMode::enabled = false; }

    LevelModel& Levels() { return *root->Resolve<LevelModel>(); }
    std::string Caption() { return TextOf("Canvas/GameProcess/LevelCaption"); }
    // Menu → map → the level's button.
    void StartLevel(int n) {
        Click("Play");
        ASSERT_EQ(Screens(), "map");
        Click("Level " + std::to_string(n));
        ASSERT_EQ(Screens(), "level");
    }
};
