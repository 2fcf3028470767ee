#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The capture keeps every line for assertions; the console stays quiet.
    engine::Log::SetConsole(false);
    engine::Log::SetLevel(engine::LogLevel::Debug);
    return RUN_ALL_TESTS();
}
