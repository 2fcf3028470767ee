#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/Gl.h"

namespace engine::sdl {

// One RGBA texture that holds every UI picture and glyph, so that the UI draws in a handful of
// calls. Regions are packed on shelves; the pixels live here and go up to the GPU when changed.
// Rows are stored bottom first (texture coordinates' orientation).
class Atlas {
public:
    // Room for every sprite of the screens, the house ads and the glyphs of each size drawn.
    static constexpr int kSize = 4096;

    struct Region {
        glm::vec2 uv0{0, 0};  // lower left
        glm::vec2 uv1{0, 0};  // upper right
        bool ok = false;
    };

    Atlas();
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Places an image given top row first; a region that does not fit comes back not ok.
    Region Add(int width, int height, const unsigned char* rgbaTopFirst);
    // As Add, from an 8-bit coverage bitmap (white with that alpha).
    Region AddAlpha(int width, int height, const unsigned char* alphaTopFirst, int stride);
    // Forgets every region but the white one (when it is full).
    void Reset();
    bool full() const { return full_; }
    // The middle of the white block, for untextured quads.
    glm::vec2 whiteUv() const { return white_; }

    // Brings the GPU copy up to date and binds it.
    void Bind(int unit);
    GLuint texture() const { return tex_; }
    int generation() const { return generation_; }

private:
    bool Place(int w, int h, int& x, int& y);

    std::vector<std::uint8_t> pixels_;
    GLuint tex_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int dirtyMin_ = kSize, dirtyMax_ = -1;  // rows to upload
    bool full_ = false;
    glm::vec2 white_{0, 0};
    int generation_ = 0;
};

}  // namespace engine::sdl
