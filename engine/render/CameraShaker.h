#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class FieldList;

// Shakes the main camera when its object is enabled (a blast's effect carries one), through
// EffectWorld: nothing under reduced motion.
class CameraShaker final : public Behaviour {
public:
    float amplitude = 0.2f;  // world units
    float duration = 0.3f;   // seconds
    bool playOnEnable = true;

    static void Fields(FieldList& f);
    void Shake();

protected:
    void OnEnable() override {
        if (playOnEnable) Shake();
    }
};

}  // namespace engine
