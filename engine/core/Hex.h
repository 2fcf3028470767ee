#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Bytes as lower-case hexadecimal, two digits a byte: digests, identifiers, escaped log bytes.
std::string ToHex(std::span<const std::uint8_t> bytes);
inline std::string ToHex(std::string_view bytes) {
    return ToHex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace engine
