#pragma once
#include <string_view>

#include "engine/ui/GUIStyle.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Immediate-mode drawing, valid inside an IGuiDrawer::OnGUI call. Rectangles are in screen
// pixels from the top left (x right, y down), unlike the rest of the UI.
class GUI {
  public:
    static void Label(const UiRect& position, std::string_view text, const GUIStyle& style = {});
};

}  // namespace engine
