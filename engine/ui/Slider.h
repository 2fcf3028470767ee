#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A value between a minimum and a maximum, shown as a bar across its rectangle, filled from the
// left up to a round handle. While interactable the pointer drags it (the UI event system): a press
// on the handle takes it where it is, a press on the track moves it there first.
class Slider final : public Behaviour {
  public:
    Signal<float> onValueChanged;
    bool interactable = true;

    static void Fields(FieldList& f);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    // Always within the range (and whole when asked); a set outside it is clamped.
    float value() const;
    void SetValue(float v);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // --- on the screen (pixels from the bottom left), as it is drawn and dragged ------------------
    // The track: the rectangle of its RectTransform (empty without one).
    UiRect TrackRect() const;
    // The handle is a square of this share of the track's height, centred on the track at the
    // value's place.
    static constexpr float kHandleSize = 0.9f;
    float HandleHalfSize() const;
    float HandleCentreX() const;
    // Where it takes the pointer: the track, widened by the handle that overhangs its ends.
    UiRect HitRect() const;
    // The value the handle's centre at screen x stands for (clamped to the range, whole when asked).
    float ValueAtX(float x) const;

  private:
    float Fit(float v) const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
