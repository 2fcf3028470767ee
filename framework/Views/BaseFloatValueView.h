#pragma once
#include "engine/core/Behaviour.h"

namespace Framework::Views {

// Shows a value from 0 to 1.
class BaseFloatValueView : public engine::Behaviour {
  public:
    virtual void SetNormalizedValue(float value) = 0;
};

}  // namespace Framework::Views
