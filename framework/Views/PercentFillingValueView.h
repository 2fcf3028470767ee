#pragma once
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/Views/BaseFloatValueView.h"

namespace Framework::Views {

// The value as a whole percentage on a text label: 0.456 shows "46%".
class PercentFillingValueView : public BaseFloatValueView {
  public:
    engine::Ref<engine::Text> textField;

    static void Fields(engine::FieldList& f) { f.Add("textField", &PercentFillingValueView::textField); }

    void SetNormalizedValue(float value) override;
    // value × 100 rounded to a whole number (halves away from zero), then "%".
    static std::string Format(float value);
};

}  // namespace Framework::Views
