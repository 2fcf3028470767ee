/*
 * Binds an image's settings to named editor fields and keeps its fill share within 0…1. The
 * binding reaches the stored share directly, past the setter, so setter and getter both run it
 * through the same clamp.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Image::Fields(FieldList& f) {
    Graphic::Fields(f);
    f.Add("sprite", &Image::sprite);
    f.Add("imageType", &Image::type,
          {{"Simple", ImageType::Simple},
           {"Sliced", ImageType::Sliced},
           {"Tiled", ImageType::Tiled},
           {"Filled", ImageType::Filled}});
    f.Add("fillMethod", &Image::fillMethod,
          {{"Horizontal", FillMethod::Horizontal},
           {"Vertical", FillMethod::Vertical},
           {"Radial90", FillMethod::Radial90},
           {"Radial180", FillMethod::Radial180},
           {"Radial360", FillMethod::Radial360}});
    f.Add("fillOrigin", &Image::fillOrigin);
    f.Add("fillClockwise", &Image::fillClockwise);
    f.Add("fillAmount", &Image::fillAmount_);
    f.Add("preserveAspect", &Image::preserveAspect);
}

// Documents may hold any number; the clamp is applied on reading as well.
float Image::fillAmount() const { return Clamp01(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

}  // namespace engine
