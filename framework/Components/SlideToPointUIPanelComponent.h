#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class FieldList;
}

namespace Framework::Components {

// Slides its UI rectangle between where it was placed (closed) and the anchored position of a
// target rectangle (open), with eased movements.
class SlideToPointUIPanelComponent : public engine::Behaviour {
public:
    float openSpeed = 0.3f;   // seconds
    float closeSpeed = 0.3f;  // seconds
    engine::Ease openEase = engine::Ease::OutQuad;
    engine::Ease closeEase = engine::Ease::InQuad;
    bool isOpened = false;
    engine::Ref<engine::RectTransform> targetPoint;
    glm::vec3 defPos{0, 0, 0};
    engine::Ref<engine::RectTransform> rectTransform;

    static void Fields(engine::FieldList& f);

    void SwitchState();
    void OpenPanel();
    void ClosePanel();

protected:
    void Start() override;

private:
    void MovePanel(glm::vec3 position, float duration, engine::Ease ease);
};

}  // namespace Framework::Components
