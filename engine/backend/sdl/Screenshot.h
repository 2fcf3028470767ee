#pragma once
#include <filesystem>
#include <vector>

namespace engine::sdl {

// Writes RGBA pixels (top row first) as a PNG; false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace engine::sdl
