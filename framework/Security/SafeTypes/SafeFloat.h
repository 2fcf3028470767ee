#pragma once
#include <string>

namespace Framework::Security::SafeTypes {

// A float kept in memory only masked: shifted by a random whole-number offset in [−1000, 999],
// in single precision (so the value read back is the masked sum minus the offset, rounded).
class SafeFloat {
  public:
    explicit SafeFloat(float value = 0);
    // A chosen offset (for reproducing a mask).
    SafeFloat(float value, float offset);

    float GetValue() const;
    void Dispose();
    // The shortest text that reads back as the same float.
    std::string ToString() const;

    float maskOffset() const { return offset; }
    float maskedValue() const { return value; }

    friend SafeFloat operator+(const SafeFloat& a, const SafeFloat& b);
    friend SafeFloat operator-(const SafeFloat& a, const SafeFloat& b);
    friend SafeFloat operator*(const SafeFloat& a, const SafeFloat& b);
    friend SafeFloat operator/(const SafeFloat& a, const SafeFloat& b);
    // The remainder with the sign of the dividend (fmod).
    friend SafeFloat operator%(const SafeFloat& a, const SafeFloat& b);
    // Equal within 0.01; a NaN difference makes both == and != false.
    friend bool operator==(const SafeFloat& a, const SafeFloat& b);
    friend bool operator!=(const SafeFloat& a, const SafeFloat& b);
    friend bool operator<(const SafeFloat& a, const SafeFloat& b) { return a.GetValue() < b.GetValue(); }
    friend bool operator>(const SafeFloat& a, const SafeFloat& b) { return a.GetValue() > b.GetValue(); }
    friend bool operator<=(const SafeFloat& a, const SafeFloat& b) { return a.GetValue() <= b.GetValue(); }
    friend bool operator>=(const SafeFloat& a, const SafeFloat& b) { return a.GetValue() >= b.GetValue(); }

  private:
    float offset;
    float value;
};

}  // namespace Framework::Security::SafeTypes
