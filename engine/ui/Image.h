#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite in a rectangle. A filled image shows the part `fillAmount` (0…1) of it, cut along a
// direction or swept around its centre.
class Image final : public Graphic {
  public:
    std::shared_ptr<UiSprite> sprite;
    ImageType type = ImageType::Simple;  // editor field "imageType" ("type" names the component)
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void Fields(FieldList& f);

    // Always within 0…1; a value outside is clamped, one that is not a number counts as 0.
    float fillAmount() const;
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
