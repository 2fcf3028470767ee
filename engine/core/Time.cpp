/*
 * Answers time queries from the TimeState of the engine that Engine::Current() returns, so the
 * values belong to that engine and not to this class.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() { return Engine::Current().time(); }
}  // namespace

double Time::deltaTime() { return T().deltaTime; }
double Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::smoothDeltaTime() { return T().smoothDeltaTime; }
double Time::fixedDeltaTime() { return kFixedStep; }
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::fixedTime() { return T().fixedTime; }
double Time::timeScale() { return T().Scale(); }
// A negative scale is stored as 0. During a pause the new scale is kept but shows only once the
// last holder lets go.
void Time::SetTimeScale(double scale) { T().timeScale = std::max(0.0, scale); }
// With both holders set the bits read 3; releasing kAdvertPause leaves 2, so paused() stays true.
// Setting a held bit again changes nothing.
void Time::SetPaused(PauseHolder holder, bool on) {
    if (on)
        T().pauses |= holder;
    else
        T().pauses &= ~static_cast<unsigned>(holder);
}
bool Time::paused() { return T().pauses != 0; }
long Time::frameCount() { return T().frameCount; }
bool Time::inFixedStep() { return T().inFixedStep; }

}  // namespace engine
