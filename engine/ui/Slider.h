#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"

namespace engine {

// A value between a minimum and a maximum (shown as a filled bar).
class Slider final : public Behaviour {
public:
    Signal<float> onValueChanged;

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

private:
    float Fit(float v) const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
