#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/Ease.h"

namespace engine {

class RectTransform;

// Eased movements of UI rectangles, on scaled game time, stepped after the frame hooks.
class Tween {
  public:
    // Moves the rectangle's anchored position from where it is to `target` over `duration`
    // seconds along `ease`, without snapping to whole units. A movement of the same rectangle
    // that is still running is replaced: the most recently started one ends at its target. The
    // first step is taken in the frame after the call.
    static void MoveAnchored(RectTransform& rect, glm::vec2 target, double duration, Ease ease = Ease::OutQuad);
    static void MoveAnchored(RectTransform& rect, glm::vec2 target, double duration, std::string_view ease);
    static bool IsMoving(const RectTransform& rect);
    // Stops a movement where it is.
    static void Stop(const RectTransform& rect);
};

}  // namespace engine
