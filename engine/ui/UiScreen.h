#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Names a screen of the UI ("menu", "map", "win", …) on the object that shows it, so that tests,
// scripts and recorded sessions can ask what the player sees. A screen is shown while its object
// is active in the hierarchy; one marked `onScreenOnly` (a panel that slides in and out) counts
// only while the centre of its rectangle lies on the screen.
class UiScreen final : public Behaviour {
  public:
    std::string screenName;
    bool onScreenOnly = false;

    static void Fields(FieldList& f);

    bool shown() const;

    // The names of the screens shown now, in scene order (parents before children), in the
    // loaded scenes and the persistent one.
    static std::vector<std::string> Shown();
    static bool IsShown(std::string_view name);
    // "menu settings": the shown screens, separated by spaces; "" when none.
    static std::string ShownList();
};

}  // namespace engine
