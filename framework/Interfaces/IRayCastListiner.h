#pragma once

namespace Framework::Interfaces {

// A component the touch detectors call when the pointer touches its collider.
class IRayCastListiner {
  public:
    virtual ~IRayCastListiner() = default;
    virtual void RayCastClick() = 0;
};

}  // namespace Framework::Interfaces
