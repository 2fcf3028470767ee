#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class FieldList;
}

namespace Framework::Components {

// The on/off switch shared by the motion effects. With playOnEnable the effect (re)starts every
// time its object is enabled; disabling only suspends the frame steps.
class MoveEffect : public engine::Behaviour {
  public:
    bool playOnEnable = false;

    static void Fields(engine::FieldList& f);

    virtual void StartEffect() { effectIsOn = true; }
    // Puts the object back where the effect was started.
    virtual void Reset() = 0;
    virtual void StopEffect() { effectIsOn = false; }

    bool isOn() const { return effectIsOn; }

  protected:
    MoveEffect() = default;
    void OnEnable() override;

    bool effectIsOn = false;
};

}  // namespace Framework::Components
