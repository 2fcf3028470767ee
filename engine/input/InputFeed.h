#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// The one way input gets in: the window frontend, scripts and tests call these. Positions are
// screen pixels with the origin at the bottom left; button 0 is the primary pointer (first mouse
// button or first touch). Key names are lower case: "s", "escape", "space", "return", "left shift".
class InputFeed {
  public:
    static void PointerDown(float x, float y, int button = 0);
    static void PointerUp(float x, float y, int button = 0);
    static void PointerMove(float x, float y);
    static void KeyDown(std::string_view name);
    static void KeyUp(std::string_view name);
    // Typed characters (UTF-8).
    static void Type(std::string_view text);
    static void SetTouchCount(int count);
    // Down and up at one place, in the same frame.
    static void Tap(float x, float y);
};

}  // namespace engine
