/*
 * Encodes RGBA bytes as a PNG on disk through stb_image_write, whose implementation is compiled
 * into this translation unit.
 */
#include "engine/backend/sdl/Screenshot.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::sdl {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba) {
    // The error_code overload does not throw, and ec goes unread: a folder that cannot be made
    // shows up as a failed write.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine::sdl
