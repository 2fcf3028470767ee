#pragma once

namespace Framework::Interfaces {

// An element of a weighted random pick (Extensions::Select): its weight.
class IRandom {
  public:
    virtual ~IRandom() = default;
    virtual float returnChance() const = 0;
};

}  // namespace Framework::Interfaces
