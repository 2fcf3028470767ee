#pragma once

namespace Framework::Interfaces {

// A screen, a popup or their controller: Load shows and wires it, Unload hides it.
class IState {
  public:
    virtual ~IState() = default;
    virtual void Load() = 0;
    virtual void Unload() = 0;
};

}  // namespace Framework::Interfaces
