#pragma once

namespace engine {

// Something that draws immediate-mode GUI (labels) each time the engine runs its GUI pass.
class IGuiDrawer {
  public:
    virtual ~IGuiDrawer() = default;
    virtual void OnGUI() = 0;
};

}  // namespace engine
