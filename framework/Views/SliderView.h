#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "framework/Views/BaseFloatValueView.h"

namespace Framework::Views {

// The value on a slider, as a share of the slider's span.
class SliderView : public BaseFloatValueView {
  public:
    engine::Ref<engine::Slider> _slider;

    static void Fields(engine::FieldList& f) { f.Add("_slider", &SliderView::_slider); }

    void SetNormalizedValue(float value) override { _slider->SetValue((_slider->maxValue() - _slider->minValue()) * value); }
};

}  // namespace Framework::Views
