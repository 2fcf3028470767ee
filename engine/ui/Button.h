#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable widget. The event system clicks it when the pointer goes down and up over it; a
// button that is not interactable, or whose component is disabled, ignores clicks.
class Button final : public Behaviour {
  public:
    UiEvent onClick;
    bool interactable = true;

    static void Fields(FieldList& f);

    // Runs the click listeners when the button takes clicks; returns whether it did.
    bool Click();
    bool takesClicks() const { return interactable && isActiveAndEnabled(); }
    // Clicks it ran so far: a press that moved off it, or came as it moved, adds none.
    unsigned long clicksTaken() const { return clicksTaken_; }

  private:
    unsigned long clicksTaken_ = 0;
};

}  // namespace engine
