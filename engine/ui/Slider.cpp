#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Fields(FieldList& f) {
    f.Add("minValue", &Slider::minValue_);
    f.Add("maxValue", &Slider::maxValue_);
    f.Add("wholeNumbers", &Slider::wholeNumbers_);
    f.Add("value", &Slider::value_);
}

float Slider::Fit(float v) const {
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

float Slider::normalizedValue() const {
    return maxValue_ == minValue_ ? 0.0f : (value() - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * t); }

}  // namespace engine
