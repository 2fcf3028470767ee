#include "engine/backend/sdl/FrontendVersions.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <imgui.h>

#include <fmt/format.h>

namespace engine::sdl {

std::vector<std::pair<std::string, std::string>> FrontendLibraryVersions() {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    const SDL_version* mixer = Mix_Linked_Version();
    return {
        {"SDL2", fmt::format("{}.{}.{}", sdl.major, sdl.minor, sdl.patch)},
        {"SDL2_mixer", fmt::format("{}.{}.{}", mixer->major, mixer->minor, mixer->patch)},
        {"GLEW", reinterpret_cast<const char*>(glewGetString(GLEW_VERSION))},
        {"Dear ImGui", IMGUI_VERSION},
    };
}

}  // namespace engine::sdl
