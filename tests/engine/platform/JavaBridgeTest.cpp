/*
 * Exercises Java calls made through JavaClass and JavaObject in the two states of the bridge. With
 * no runtime set, object results are null, bool results false, and void calls do nothing. Once a
 * runtime is set, calls reach it with their arguments, and null targets or unknown classes turn
 * into errors. The tests build an Engine first and set the runtime, if they use one, before
 * looking up a class.
 */
#include <gtest/gtest.h>

#include "tests/support/FakeAndroidRuntime.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaClass.h"

using namespace engine;

TEST(JavaBridge, WithoutAnAndroidRuntimeEveryAnswerIsEmpty) {
    Engine e;
    JavaClass player(JavaBridge::kPlayerClass);
    EXPECT_TRUE(player.object().isNull());
    const JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
    EXPECT_TRUE(activity.isNull());
    const JavaObject service = activity.Call<JavaObject>("getSystemService", "vibrator");
    EXPECT_FALSE(service.Call<bool>("hasVibrator"));
    service.Call("vibrate", std::int64_t{50});  // nowhere to go, and no failure
}

TEST(JavaBridge, CallsReachTheRuntimeWithTheirArguments) {
    Engine e;
    // The bridge takes ownership of the fake; the returned reference lets the test read what was
    // recorded.
    auto& rt = JavaBridge::Get().SetRuntime(std::make_unique<FakeAndroidRuntime>());
    JavaClass player(JavaBridge::kPlayerClass);
    const JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
    const JavaObject service = activity.Call<JavaObject>("getSystemService", "vibrator");
    EXPECT_EQ(service.handle(), FakeAndroidRuntime::kVibrator);
    EXPECT_TRUE(service.Call<bool>("hasVibrator"));
    service.Call("vibrate", std::int64_t{200});
    ASSERT_EQ(rt.vibratorCalls.size(), 1u);
    EXPECT_EQ(rt.vibratorCalls[0].method, "vibrate");
    EXPECT_EQ(std::get<std::int64_t>(rt.vibratorCalls[0].args.at(0)), 200);
}

TEST(JavaBridge, WithARuntimeNullTargetsAndUnknownClassesAreErrors) {
    Engine e;
    JavaBridge::Get().SetRuntime(std::make_unique<FakeAndroidRuntime>());
    EXPECT_THROW(JavaObject().Call("vibrate", std::int64_t{1}), Error);
    JavaClass unknown("com.example.Nothing");
    // An unknown class fails only when used, not when looked up.
    EXPECT_TRUE(unknown.object().isNull());
    try {
        unknown.GetStatic<JavaObject>("x");
        ADD_FAILURE();
    } catch (const Error& err) { EXPECT_NE(std::string(err.what()).find("com.example.Nothing"), std::string::npos); }
}
