#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/Views/BaseFloatValueView.h"

namespace Framework::Views {

// The value as the fill amount of an image.
class FillingImageView : public BaseFloatValueView {
  public:
    engine::Ref<engine::Image> _image;

    static void Fields(engine::FieldList& f) { f.Add("_image", &FillingImageView::_image); }

    void SetNormalizedValue(float value) override { _image->SetFillAmount(value); }
};

}  // namespace Framework::Views
