/*
 * Turns a screenshot call into a request queued in RenderWorld. Without an attached screen it logs
 * a warning and queues nothing, so requests don't pile up unread.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path, int /*superSize*/) {
    RenderWorld& w = Engine::Current().Module<RenderWorld>();
    if (!w.screenAttached()) {
        Log::Warningf("ScreenCapture: no screen to capture, \"{}\" not written", path);
        return;
    }
    w.RequestCapture(path);
}

}  // namespace engine
