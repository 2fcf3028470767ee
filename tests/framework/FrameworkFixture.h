#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/Common/DeviceSwitches.h"
#include "framework/FrameworkComponents.h"

// A fresh engine over the framework's test content, with the framework's components registered,
// the device switches at their start values and an empty log capture.
struct FrameworkFixture : ::testing::Test {
    FrameworkFixture() {
        Framework::RegisterComponents();
        ResetFlags();
        engine::Log::ClearCaptured();
    }
    ~FrameworkFixture() override { ResetFlags(); }

    static void ResetFlags() {
        Framework::Common::DeviceSwitches::Vibration = 0;
        Framework::Common::DeviceSwitches::Sound = 0;
    }

    engine::Engine e{engine::Engine::Options{.assets = TS_TEST_FIXTURES "/framework"}};
};
