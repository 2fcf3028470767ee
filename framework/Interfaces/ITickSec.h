#pragma once

namespace Framework::Interfaces {

// Receives a step about once a second of game time, from the UpdateManager while registered there.
class ITickSec {
  public:
    virtual ~ITickSec() = default;
    virtual void TickSec() = 0;
};

}  // namespace Framework::Interfaces
