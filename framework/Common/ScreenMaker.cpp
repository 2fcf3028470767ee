/*
 * Polls the key each frame and numbers the captures; the counter rises before use, so from 0 the
 * first file is Screenshot1.png.
 */
#include "framework/Common/ScreenMaker.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"

namespace Framework::Common {

void ScreenMaker::Update() {
    if (!engine::Input::GetKeyDown("s")) return;
    i += 1;
    engine::ScreenCapture::CaptureScreenshot("Screenshot" + std::to_string(i) + ".png");
    engine::Log::Info("ScreenShotDone");
}

}  // namespace Framework::Common
