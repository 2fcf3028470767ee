#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// The running engine's input state for the current frame.
class Input {
  public:
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // went up this frame
    // Screen pixels from the bottom left; z is 0.
    static glm::vec3 mousePosition();
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed this frame.
    static const std::string& inputString();
    static int touchCount();
};

}  // namespace engine
