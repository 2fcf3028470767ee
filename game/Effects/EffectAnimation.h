#pragma once
#include "engine/assets/ComponentRegistry.h"
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

// A short animation of an effect object: its scale runs from `fromScale` to `toScale` and its
// renderers' colour fades out over `duration`; at the end it tells the object's AnimationEffect,
// so effects do not pile up.
class EffectAnimation : public engine::Behaviour {
  public:
    float duration = 1.0f / 3.0f;
    glm::vec3 fromScale{0.2f, 0.2f, 0.2f};
    glm::vec3 toScale{1, 1, 1};
    float elapsed = 0;

    static void Fields(engine::FieldList& f);
    void Rewind() {
        elapsed = 0;
        ended_ = false;
    }

  protected:
    void Update() override;

  private:
    bool ended_ = false;
};
