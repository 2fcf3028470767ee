#include "framework/Components/SlideOutUIPanelComponent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Framework::Components {

void SlideOutUIPanelComponent::Fields(engine::FieldList& f) {
    f.Add("horizontalSide", &SlideOutUIPanelComponent::horizontalSide);
    f.Add("verticalSide", &SlideOutUIPanelComponent::verticalSide);
    f.Add("openSpeed", &SlideOutUIPanelComponent::openSpeed);
    f.Add("closeSpeed", &SlideOutUIPanelComponent::closeSpeed);
    f.Add("openEase", &SlideOutUIPanelComponent::openEase);
    f.Add("closeEase", &SlideOutUIPanelComponent::closeEase);
    f.Add("isOpened", &SlideOutUIPanelComponent::isOpened);
    f.Add("defPos", &SlideOutUIPanelComponent::defPos);
}

void SlideOutUIPanelComponent::Start() {
    rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    const glm::vec2 p = rectTransform->anchoredPosition;
    defPos = {p.x, p.y, 0};
    ClosePanel();
}

void SlideOutUIPanelComponent::OpenPanel() {
    isOpened = true;
    MovePanel(defPos, openSpeed, openEase);
}

void SlideOutUIPanelComponent::ClosePanel() {
    isOpened = false;
    const glm::vec3 closed{horizontalSide ? -defPos.x : defPos.x, verticalSide ? -defPos.y : defPos.y, 0};
    MovePanel(closed, closeSpeed, closeEase);
}

void SlideOutUIPanelComponent::SwitchState() {
    if (isOpened) ClosePanel();
    else OpenPanel();
}

void SlideOutUIPanelComponent::MovePanel(glm::vec3 position, float duration, engine::Ease ease) {
    if (!rectTransform) rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    engine::Tween::MoveAnchored(*rectTransform, {position.x, position.y}, duration, ease);
}

}  // namespace Framework::Components
