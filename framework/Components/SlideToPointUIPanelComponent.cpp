#include "framework/Components/SlideToPointUIPanelComponent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Framework::Components {

void SlideToPointUIPanelComponent::Fields(engine::FieldList& f) {
    f.Add("openSpeed", &SlideToPointUIPanelComponent::openSpeed);
    f.Add("closeSpeed", &SlideToPointUIPanelComponent::closeSpeed);
    f.Add("openEase", &SlideToPointUIPanelComponent::openEase);
    f.Add("closeEase", &SlideToPointUIPanelComponent::closeEase);
    f.Add("targetPoint", &SlideToPointUIPanelComponent::targetPoint);
}

void SlideToPointUIPanelComponent::Start() {
    rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    const glm::vec2 p = rectTransform->anchoredPosition;
    defPos = {p.x, p.y, 0};
    isOpened = false;
    MovePanel(defPos, closeSpeed, closeEase);
}

void SlideToPointUIPanelComponent::OpenPanel() {
    isOpened = true;
    const glm::vec2 t = targetPoint->anchoredPosition;
    MovePanel({t.x, t.y, 0}, openSpeed, openEase);
}

void SlideToPointUIPanelComponent::ClosePanel() {
    isOpened = false;
    MovePanel(defPos, closeSpeed, closeEase);
}

void SlideToPointUIPanelComponent::SwitchState() {
    if (isOpened) ClosePanel();
    else OpenPanel();
}

void SlideToPointUIPanelComponent::MovePanel(glm::vec3 position, float duration, engine::Ease ease) {
    // Before Start (a click in the first frame) the rectangle is not taken yet.
    if (!rectTransform) rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    engine::Tween::MoveAnchored(*rectTransform, {position.x, position.y}, duration, ease);
}

}  // namespace Framework::Components
