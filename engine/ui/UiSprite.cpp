/*
 * Makes a UiSprite from a PNG file, taking only the pixel size from its header; no pixels are
 * decoded. LoadAsset reads the file, checks signature and chunk name, then the size, and a failed
 * check leaves as a ContentError.
 */
#include "engine/ui/UiSprite.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/FileRead.h"

namespace engine {

std::shared_ptr<UiSprite> UiSprite::LoadAsset(const AssetSource& source) {
    const std::string shown = source.Shown(".png");
    std::string bytes;
    try {
        bytes = ReadFile(source.File(".png"), FileKinds::kImage, shown);
    } catch (const FileReadError& e) {
        throw ContentError(e.reason() == FileReadError::Reason::Missing ? shown + ": no such sprite" : std::string(e.what()));
    }
    // The signature and the IHDR chunk hold everything needed here: the pixel size.
    std::array<unsigned char, 24> head{};
    // A file under 24 bytes is copied only as far as it goes; the size test below then rejects it.
    std::memcpy(head.data(), bytes.data(), std::min(bytes.size(), head.size()));
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < head.size() || std::memcmp(head.data(), kSignature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        throw ContentError(shown + ": not a PNG image");
    // Big-endian: the bytes 0, 0, 1, 44 give 300. Each byte is widened before the shift, so a
    // first byte of 128 or more does not reach the sign bit of int.
    auto be32 = [&](size_t at) {
        return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) throw ContentError(shown + ": the image size is not usable");
    return std::make_shared<UiSprite>(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace engine
