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

// Slides its UI rectangle out to the mirrored side of its placed position (closed) and back
// (open), with eased movements. It starts closed.
class SlideOutUIPanelComponent : public engine::Behaviour {
public:
    bool horizontalSide = false;  // mirror x for the closed position
    bool verticalSide = false;    // mirror y for the closed position
    float openSpeed = 0.3f;
    float closeSpeed = 0.3f;
    engine::Ease openEase = engine::Ease::OutQuad;
    engine::Ease closeEase = engine::Ease::InQuad;
    bool isOpened = false;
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
