/*
 * Counts a click before running its listeners, so they see the new total.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Fields(FieldList& f) { f.Add("interactable", &Button::interactable); }

bool Button::Click() {
    if (!takesClicks()) return false;
    ++clicksTaken_;
    onClick.Invoke();
    return true;
}

}  // namespace engine
