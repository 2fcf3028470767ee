#pragma once
#include "engine/core/Behaviour.h"

namespace Framework::Common {

// Developer aid: the S key saves a screenshot "Screenshot<n>.png" in the engine's screenshot folder.
class ScreenMaker : public engine::Behaviour {
  public:
    int i = 0;

  protected:
    void Update() override;
};

}  // namespace Framework::Common
