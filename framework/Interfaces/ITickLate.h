#pragma once

namespace Framework::Interfaces {

// Receives the late frame step from the UpdateManager while registered there.
class ITickLate {
  public:
    virtual ~ITickLate() = default;
    virtual void TickLate() = 0;
};

}  // namespace Framework::Interfaces
