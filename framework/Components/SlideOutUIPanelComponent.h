#pragma once
#include "framework/Components/SlidingUIPanelComponent.h"

namespace Framework::Components {

// Slides its UI rectangle out to the mirrored side of its placed position (closed) and back
// (open), with eased movements. It starts closed.
class SlideOutUIPanelComponent : public SlidingUIPanelComponent {
  public:
    bool horizontalSide = false;  // mirror x for the closed position
    bool verticalSide = false;    // mirror y for the closed position

    static void Fields(engine::FieldList& f);

    void OpenPanel() override;
    void ClosePanel() override;
};

}  // namespace Framework::Components
