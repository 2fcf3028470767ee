#pragma once

namespace Framework::Interfaces {

// Receives the physics step from the UpdateManager while registered there.
class ITickFixed {
  public:
    virtual ~ITickFixed() = default;
    virtual void TickFixed() = 0;
};

}  // namespace Framework::Interfaces
