#pragma once

namespace engine {

// Frame and game time of the running engine. Game time stops while the time scale is 0.
class Time {
  public:
    static double deltaTime();  // scaled; the fixed step inside physics hooks
    static double unscaledDeltaTime();
    static double smoothDeltaTime();
    static double fixedDeltaTime();
    static double time();  // game time
    static double unscaledTime();
    static double fixedTime();
    // The scale game time runs at: 0 while a pause holds it, else the one set.
    static double timeScale();
    static void SetTimeScale(double scale);
    // Holders of a pause (a full-screen advert, a window in the background): while any holds,
    // game time stands still whatever the scale; each lets go of its own only, so one ending
    // never resumes what another holds.
    enum PauseHolder : unsigned { kAdvertPause = 1u << 0, kWindowPause = 1u << 1 };
    static void SetPaused(PauseHolder holder, bool on);
    static bool paused();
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
    double timeScale = 1;  // as set; Scale() is what the frame runs at
    unsigned pauses = 0;   // Time::PauseHolder bits
    double accumulator = 0;
    double Scale() const { return pauses != 0 ? 0.0 : timeScale; }
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
