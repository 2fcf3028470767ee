/*
 * Opens a panel at its placed position and closes it at that position mirrored through the anchor
 * origin.
 */
#include "framework/Components/SlideOutUIPanelComponent.h"

#include "engine/assets/ComponentRegistry.h"

namespace Framework::Components {

void SlideOutUIPanelComponent::Fields(engine::FieldList& f) {
    f.Add("horizontalSide", &SlideOutUIPanelComponent::horizontalSide);
    f.Add("verticalSide", &SlideOutUIPanelComponent::verticalSide);
    MovementFields(f);
    // Start overwrites both: defPos with the placed position, isOpened with false through
    // ClosePanel.
    f.Add("isOpened", &SlideOutUIPanelComponent::isOpened);
    f.Add("defPos", &SlideOutUIPanelComponent::defPos);
}

void SlideOutUIPanelComponent::OpenPanel() {
    isOpened = true;
    MovePanel(defPos, openSpeed, openEase);
}

void SlideOutUIPanelComponent::ClosePanel() {
    isOpened = false;
    // A defPos of (300, 50) with only horizontalSide set closes at (-300, 50).
    const glm::vec3 closed{horizontalSide ? -defPos.x : defPos.x, verticalSide ? -defPos.y : defPos.y, 0};
    MovePanel(closed, closeSpeed, closeEase);
}

}  // namespace Framework::Components
