#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class FieldList;
}

namespace Framework::Common {

// An effect that is applied, then reset once its time has run out. A new start never shortens
// the time left and never applies the effect twice.
class CountdownEffect : public engine::Behaviour {
  public:
    float countdownTime = 0;

    static void Fields(engine::FieldList& f);

    void StartEffect(float _time);
    void CountDownEnd();
    bool isStarted() const { return countdownIsStarted; }

  protected:
    CountdownEffect() = default;

    void Start() override {}
    virtual void ApplyEffect() = 0;
    virtual void ResetEffect() = 0;
    void Update() override;

    bool countdownIsStarted = false;
};

}  // namespace Framework::Common
