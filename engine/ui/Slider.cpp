/*
 * Keeps a slider's value fitted to its range and converts between that value and places on the
 * screen. Setters, getter and pointer conversion share one fitting step, so a raw number loaded
 * into the field is corrected when read. The screen geometry is computed afresh from the
 * RectTransform on each call.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Fields(FieldList& f) {
    f.Add("minValue", &Slider::minValue_);
    f.Add("maxValue", &Slider::maxValue_);
    f.Add("wholeNumbers", &Slider::wholeNumbers_);
    f.Add("value", &Slider::value_);
    f.Add("interactable", &Slider::interactable);
}

float Slider::Fit(float v) const {
    // NaN is replaced first, since std::clamp would let it through. Ordering the two ends lets a
    // reversed range work, as std::clamp needs its low bound not above its high one.
    if (std::isnan(v)) v = minValue_;
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::value() const { return Fit(value_); }

void Slider::SetValue(float v) {
    const float before = value();
    value_ = Fit(v);
    if (value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

// Equal ends would divide by zero, so they give 0. A reversed range works too: from 10 down to 0,
// a value of 7.5 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const { return maxValue_ == minValue_ ? 0.0f : (value() - minValue_) / (maxValue_ - minValue_); }

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * t); }

UiRect Slider::TrackRect() const {
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : UiRect{};
}

float Slider::HandleHalfSize() const { return TrackRect().size.y * kHandleSize / 2; }

float Slider::HandleCentreX() const {
    const UiRect r = TrackRect();
    return r.min.x + r.size.x * normalizedValue();
}

UiRect Slider::HitRect() const {
    const UiRect r = TrackRect();
    const float k = HandleHalfSize();
    // A track from x 100 to 300 and 20 high has a handle half size of 9, so it takes the pointer
    // from 91 to 309.
    return {{r.min.x - k, r.min.y}, {r.size.x + 2 * k, r.size.y}};
}

float Slider::ValueAtX(float x) const {
    const UiRect r = TrackRect();
    // Without a width there is no place to measure, so the current value stands. Otherwise, on a
    // track from 100 to 300 with a range of 0 to 10, x = 150 gives 2.5, or 3 in whole numbers.
    if (r.size.x <= 0) return value();
    return Fit(minValue_ + (maxValue_ - minValue_) * std::clamp((x - r.min.x) / r.size.x, 0.0f, 1.0f));
}

}  // namespace engine
