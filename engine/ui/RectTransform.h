#pragma once
#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

// The rectangle of a UI widget inside its parent's rectangle (a root canvas fills the screen).
// The anchors mark a region of the parent (0…1 on each axis); the pivot is a point of the widget
// (0…1); `anchoredPosition` places the pivot relative to the anchors' reference point, and
// `sizeDelta` is the size beyond the anchors' region. Positions and sizes are in the canvas's
// units; the object's local scale scales the rectangle around its pivot.
class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    static void Fields(FieldList& f);

    // In its own units, relative to its pivot.
    UiRect rect() const;
    // On the screen, in pixels from the bottom left.
    UiRect ScreenRect() const;
    // Screen pixels per unit of its anchored position and size.
    glm::vec2 UnitScale() const;
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The nearest canvas above it (or on its own object).
    Canvas* canvas() const;

  private:
    struct Frame {
        UiRect rect;             // the rectangle on the screen
        glm::vec2 unit;          // pixels per unit for the children
        glm::vec2 ownUnit;       // pixels per unit of this rectangle's own values
        glm::vec2 unscaledSize;  // pixels, before the object's own scale
    };
    Frame Compute() const;
    static Frame ParentFrame(const SceneObject& o);
};

}  // namespace engine
