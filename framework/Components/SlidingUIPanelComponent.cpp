/*
 * Holds the flow common to the sliding panels: SwitchState reads isOpened to choose the derived
 * panel's OpenPanel or ClosePanel, and MovePanel turns a destination, duration and ease into a
 * tween of the anchored position. Start makes the first ClosePanel call itself.
 */
#include "framework/Components/SlidingUIPanelComponent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Tween.h"

namespace Framework::Components {

void SlidingUIPanelComponent::MovementFields(engine::FieldList& f) {
    f.Add("openSpeed", &SlidingUIPanelComponent::openSpeed);
    f.Add("closeSpeed", &SlidingUIPanelComponent::closeSpeed);
    f.Add("openEase", &SlidingUIPanelComponent::openEase);
    f.Add("closeEase", &SlidingUIPanelComponent::closeEase);
}

void SlidingUIPanelComponent::SwitchState() {
    if (isOpened)
        ClosePanel();
    else
        OpenPanel();
}

void SlidingUIPanelComponent::Start() {
    rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    // Read before ClosePanel, so that defPos keeps the placed position and not one that a closing
    // movement has already changed.
    const glm::vec2 p = rectTransform->anchoredPosition;
    defPos = {p.x, p.y, 0};
    ClosePanel();
}

void SlidingUIPanelComponent::MovePanel(glm::vec3 position, float duration, engine::Ease ease) {
    // Before Start (a click in the first frame) the rectangle is not taken yet.
    if (!rectTransform) rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    engine::Tween::MoveAnchored(*rectTransform, {position.x, position.y}, duration, ease);
}

}  // namespace Framework::Components
