#pragma once
#include <string>

namespace engine {

// Screenshots. The request is recorded for the frontend, which writes the next drawn frame as a
// PNG (a relative path lands in its screenshot folder). Headless there is no screen: nothing is
// written and the log says so.
class ScreenCapture {
  public:
    static void CaptureScreenshot(const std::string& path, int superSize = 1);
};

}  // namespace engine
