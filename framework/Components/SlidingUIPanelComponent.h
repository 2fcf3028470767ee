#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ease.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class FieldList;
}

namespace Framework::Components {

// What the sliding panels share: a UI rectangle moved between a rest and an open position with
// eased movements, and the switch between the two. Each panel says where the positions are.
class SlidingUIPanelComponent : public engine::Behaviour {
  public:
    float openSpeed = 0.3f;   // seconds
    float closeSpeed = 0.3f;  // seconds
    engine::Ease openEase = engine::Ease::OutQuad;
    engine::Ease closeEase = engine::Ease::InQuad;
    bool isOpened = false;
    glm::vec3 defPos{0, 0, 0};
    engine::Ref<engine::RectTransform> rectTransform;

    void SwitchState();
    virtual void OpenPanel() = 0;
    virtual void ClosePanel() = 0;

  protected:
    // Takes the own rectangle, records where it was placed as defPos (z = 0), then closes.
    void Start() override;
    // The four movement fields, in the order both panels' documents list them.
    static void MovementFields(engine::FieldList& f);
    // A movement still running is not stopped first; z is ignored.
    void MovePanel(glm::vec3 position, float duration, engine::Ease ease);
};

}  // namespace Framework::Components
