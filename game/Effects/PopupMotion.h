#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A result popup coming on the screen each time it is shown: the win popup's panel springs in
// (grows past its size and settles), the lose popup's panel drops in from above and bounces;
// its button springs in a moment later and the dim behind fades in. Under reduced motion both
// only ease in a little. Everything ends exactly where the screen was laid out, so a click aimed
// at the button's middle lands there all along (its middle does not move).
class PopupMotion final : public engine::Behaviour {
  public:
    enum class Motion : std::int32_t { SpringIn = 0, DropIn = 1 };

    Motion motion = Motion::SpringIn;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> button;
    engine::Ref<engine::Image> dim;
    float duration = 0.5f;

    static void Fields(engine::FieldList& f);
    bool moving() const { return moving_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Pose(float t);
    glm::vec2 panelRest_{0, 0};
    float dimAlpha_ = 1;
    float t_ = 0;
    bool moving_ = false;
    bool calm_ = false;
};
