#pragma once
#include "engine/core/Component.h"

namespace engine {

class FieldList;

// Shakes the main camera when its object is enabled (a blast's effect carries one), through
// EffectWorld: nothing under reduced motion.
class CameraShaker final : public Component {
  public:
    float amplitude = 0.2f;  // world units
    float duration = 0.3f;   // seconds
    bool playOnEnable = true;

    static void Fields(FieldList& f);
    void Shake();
    // A pooled clone put back: nothing of its own beyond its fields.
    void Rewind() {}

  protected:
    void OnEnable() override {
        if (playOnEnable) Shake();
    }
};

}  // namespace engine
