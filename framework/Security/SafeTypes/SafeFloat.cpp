/*
 * Implements a float that is held as a sum with a random offset. The constructors build the sum,
 * GetValue subtracts the offset again, and the arithmetic operators unmask both operands, compute
 * in plain floats and mask the result with a new offset.
 */
#include "framework/Security/SafeTypes/SafeFloat.h"

#include <charconv>
#include <cmath>

#include "engine/core/NumberText.h"
#include "framework/Security/SafeTypes/SafeInt.h"

namespace Framework::Security::SafeTypes {

namespace {
// The difference in single precision, compared in double.
double Difference(const SafeFloat& a, const SafeFloat& b) {
    // The subtraction rounds to float before widening. A difference of exactly 0.01f widens to
    // slightly less than the double 0.01, so it counts as equal.
    const float d = std::fabs(a.GetValue() - b.GetValue());
    return static_cast<double>(d);
}
}  // namespace

SafeFloat::SafeFloat(float v) : SafeFloat(v, static_cast<float>(SafeInt::RandomOffset())) {}

// Adding the offset costs low-order bits: 0.1 with offset 999 is stored to the nearest 1/16384 and
// reads back as about 0.099976.
SafeFloat::SafeFloat(float v, float o) : offset(o), value(o + v) {}

float SafeFloat::GetValue() const { return value - offset; }

// With both fields at zero the object remains usable and reads as 0.
void SafeFloat::Dispose() {
    offset = 0;
    value = 0;
}

std::string SafeFloat::ToString() const { return engine::FloatText(GetValue()); }

SafeFloat operator+(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(a.GetValue() + b.GetValue()); }
SafeFloat operator-(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(a.GetValue() - b.GetValue()); }
SafeFloat operator*(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(a.GetValue() * b.GetValue()); }
SafeFloat operator/(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(a.GetValue() / b.GetValue()); }
SafeFloat operator%(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(std::fmod(a.GetValue(), b.GetValue())); }

bool operator==(const SafeFloat& a, const SafeFloat& b) { return Difference(a, b) < 0.01; }
bool operator!=(const SafeFloat& a, const SafeFloat& b) { return Difference(a, b) > 0.01; }

}  // namespace Framework::Security::SafeTypes
