/*
 * Gathers the names and versions of the frontend's libraries as text, asking SDL2, SDL2_mixer and
 * FreeType at run time and taking Dear ImGui's from its header.
 */
#include "engine/backend/sdl/FrontendVersions.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <imgui.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include "engine/backend/sdl/Platform.h"

namespace engine::sdl {

std::vector<std::pair<std::string, std::string>> FrontendLibraryVersions() {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    const SDL_version* mixer = Mix_Linked_Version();
    std::string freetype = "unknown";
    // FreeType reports its version only through a library object, so one is made and freed here;
    // if that fails, the entry stays "unknown".
    if (FT_Library ft = nullptr; FT_Init_FreeType(&ft) == 0) {
        FT_Int major = 0, minor = 0, patch = 0;
        FT_Library_Version(ft, &major, &minor, &patch);
        freetype = fmt::format("{}.{}.{}", major, minor, patch);
        FT_Done_FreeType(ft);
    }
    return {
        {"SDL2", fmt::format("{}.{}.{}", sdl.major, sdl.minor, sdl.patch)},
        {"SDL2_mixer", fmt::format("{}.{}.{}", mixer->major, mixer->minor, mixer->patch)},
        platform::GlLoader(),
        {"Dear ImGui", IMGUI_VERSION},
        {"FreeType", freetype},
    };
}

}  // namespace engine::sdl
