/*
 * Opens a panel at a target rectangle's position and closes it where it was placed.
 */
#include "framework/Components/SlideToPointUIPanelComponent.h"

#include "engine/assets/ComponentRegistry.h"

namespace Framework::Components {

void SlideToPointUIPanelComponent::Fields(engine::FieldList& f) {
    MovementFields(f);
    f.Add("targetPoint", &SlideToPointUIPanelComponent::targetPoint);
}

void SlideToPointUIPanelComponent::OpenPanel() {
    isOpened = true;
    // Read at each opening, so a target moved in between is followed. targetPoint must be set by
    // then.
    const glm::vec2 t = targetPoint->anchoredPosition;
    MovePanel({t.x, t.y, 0}, openSpeed, openEase);
}

void SlideToPointUIPanelComponent::ClosePanel() {
    isOpened = false;
    MovePanel(defPos, closeSpeed, closeEase);
}

}  // namespace Framework::Components
