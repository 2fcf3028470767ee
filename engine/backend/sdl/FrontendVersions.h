#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine::sdl {

// The window frontend's libraries, as (name, version) pairs; no window or display needed.
std::vector<std::pair<std::string, std::string>> FrontendLibraryVersions();

}  // namespace engine::sdl
