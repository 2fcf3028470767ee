#pragma once
#include "framework/Components/SlidingUIPanelComponent.h"

namespace Framework::Components {

// Slides its UI rectangle between where it was placed (closed) and the anchored position of a
// target rectangle (open), with eased movements.
class SlideToPointUIPanelComponent : public SlidingUIPanelComponent {
  public:
    engine::Ref<engine::RectTransform> targetPoint;

    static void Fields(engine::FieldList& f);

    void OpenPanel() override;
    void ClosePanel() override;
};

}  // namespace Framework::Components
