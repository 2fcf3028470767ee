#pragma once
#include <tuple>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Clips the widgets below it to its own rectangle: a scroll view's viewport. The event system
// takes no hits outside it, and the frontend draws nothing of its children outside it.
class RectMask2D final : public Behaviour {
  public:
    using Requires = std::tuple<RectTransform*>;

    static void Fields(FieldList&) {}
    // On the screen, in pixels from the bottom left.
    UiRect ClipRect() const { return GetComponent<RectTransform>()->ScreenRect(); }
};

}  // namespace engine
