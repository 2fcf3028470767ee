#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/Gl.h"

namespace engine::sdl {

// One RGBA texture that holds every UI picture and glyph, so that the UI draws in a handful of
// calls. It starts small and doubles (up to kSize square) as pictures and glyphs arrive; each
// region goes up to the GPU once, when added, and no copy of the pixels stays here. Regions are
// packed on a skyline, rows bottom first (texture coordinates' orientation).
//
// Texture coordinates are given in a fixed kSize x kSize space, whatever the texture's size now:
// the drawing scales them by uvScale() when it draws, so a growth in the middle of a frame leaves
// every coordinate already handed out right.
class Atlas {
  public:
    static constexpr int kSize = 4096;  // the largest it grows to
    static constexpr int kStart = 512;

    struct Region {
        glm::vec2 uv0{0, 0};  // lower left
        glm::vec2 uv1{0, 0};  // upper right
        bool ok = false;
    };

    Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Places an image given top row first; a region that does not fit comes back not ok.
    Region Add(int width, int height, const unsigned char* rgbaTopFirst);
    // As Add, from an 8-bit coverage bitmap (white with that alpha).
    Region AddAlpha(int width, int height, const unsigned char* alphaTopFirst, int stride);
    // Forgets every region but the white one (when it is full at its largest).
    void Reset();
    bool full() const { return full_; }
    // The middle of the white block, for untextured quads.
    glm::vec2 whiteUv() const { return white_; }

    void Bind(int unit);
    GLuint texture() const { return tex_; }
    int generation() const { return generation_; }
    glm::ivec2 size() const { return {width_, height_}; }
    // Multiplies this atlas's texture coordinates into the texture's own; read when drawing.
    const glm::vec2& uvScale() const { return uvScale_; }
    // Texels covered by regions (their padding included), for the measures.
    long usedTexels() const { return used_; }

  private:
    bool Place(int w, int h, int& x, int& y);
    bool Grow();
    void Upload(int x, int y, int w, int h);  // scratch_ holds the padded region

    struct Segment {
        int x, y, w;  // the skyline: from x, w wide, free above y
    };
    std::vector<Segment> skyline_;
    std::vector<std::uint8_t> scratch_;  // one region on its way up, then released
    GlTexture tex_;
    int width_ = kStart, height_ = kStart;
    glm::vec2 uvScale_{static_cast<float>(kSize) / kStart};
    long used_ = 0;
    bool full_ = false;
    glm::vec2 white_{0, 0};
    int generation_ = 0;
};

}  // namespace engine::sdl
