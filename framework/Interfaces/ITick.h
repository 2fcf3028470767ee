#pragma once

namespace Framework::Interfaces {

// Receives the frame step from the UpdateManager while registered there.
class ITick {
  public:
    virtual ~ITick() = default;
    virtual void Tick() = 0;
};

}  // namespace Framework::Interfaces
