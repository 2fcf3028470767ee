#pragma once

namespace engine {

// Frame and game time of the running engine. Game time stops while the time scale is 0.
class Time {
public:
    static double deltaTime();          // scaled; the fixed step inside physics hooks
    static double unscaledDeltaTime();
    static double smoothDeltaTime();
    static double fixedDeltaTime();
    static double time();               // game time
    static double unscaledTime();
    static double fixedTime();
    static double timeScale();
    static void SetTimeScale(double scale);
    static long frameCount();
    static bool inFixedStep();

    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxGameDelta = 0.1;
};

struct TimeState {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double smoothDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double timeScale = 1;
    double accumulator = 0;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
