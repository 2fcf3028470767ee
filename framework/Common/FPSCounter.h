#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/IGuiDrawer.h"

namespace Framework::Common {

// Developer aid: the frames counted in the last full second of game time, as an immediate-mode
// label in the top left corner.
class FPSCounter : public engine::Behaviour, public engine::IGuiDrawer {
  public:
    engine::GUIStyle style;
    int accumulator = 0;
    int counter = 0;
    float timer = 0;

    void OnGUI() override;

  protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string text_;  // reused so the label pass does not allocate
};

}  // namespace Framework::Common
