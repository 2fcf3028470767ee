#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"

namespace engine {
class FieldList;
}

namespace Framework::Components {

// While a boolean parameter of an animator is set, pulses a target's scale and shows a glow
// object: the level map's "new level" look, played in the frame loop so that every frontend
// shows it. Hiding the object clears the parameter, so a flag left from an earlier showing does
// not pulse again.
class FlagPulse : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;
    std::string parameter = "NextLevelIsOn";
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::SceneObject> glow;
    float amplitude = 0.08f;  // of the scale
    float period = 0.9f;      // seconds

    static void Fields(engine::FieldList& f);

    bool pulsing() const { return pulsing_; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    bool pulsing_ = false;
    float phase_ = 0;
};

}  // namespace Framework::Components
