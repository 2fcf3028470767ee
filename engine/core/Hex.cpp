/*
 * Writes each byte as two digits, high half first: 0x2f becomes "2f", and no bytes give an empty
 * string.
 */
#include "engine/core/Hex.h"

namespace engine {

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace engine
