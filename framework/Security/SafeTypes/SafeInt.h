#pragma once
#include <cstdint>
#include <string>

namespace Framework::Security::SafeTypes {

// An integer kept in memory only masked: shifted by a random offset in [−1000, 999], with 32-bit
// wrap-around. Arithmetic unmasks, computes with wrap-around and masks the result afresh.
class SafeInt {
  public:
    // A random offset from a freshly seeded generator.
    explicit SafeInt(std::int32_t value = 0);
    // A chosen offset (for reproducing a mask).
    SafeInt(std::int32_t value, std::int32_t offset);

    std::int32_t GetValue() const;
    void Dispose();
    std::string ToString() const;

    std::int32_t maskOffset() const { return offset; }
    std::int32_t maskedValue() const { return value; }

    // Division truncates toward zero; a zero divisor gives 0 (and the remainder the dividend).
    friend SafeInt operator+(const SafeInt& a, const SafeInt& b);
    friend SafeInt operator-(const SafeInt& a, const SafeInt& b);
    friend SafeInt operator*(const SafeInt& a, const SafeInt& b);
    friend SafeInt operator/(const SafeInt& a, const SafeInt& b);
    friend SafeInt operator%(const SafeInt& a, const SafeInt& b);
    friend bool operator==(const SafeInt& a, const SafeInt& b) { return a.GetValue() == b.GetValue(); }
    friend auto operator<=>(const SafeInt& a, const SafeInt& b) { return a.GetValue() <=> b.GetValue(); }

    // An offset in [−1000, 1000) from a newly seeded generator; shared with SafeFloat.
    static std::int32_t RandomOffset();

  private:
    std::int32_t offset;
    std::int32_t value;
};

}  // namespace Framework::Security::SafeTypes
