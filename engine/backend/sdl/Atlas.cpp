/*
 * Packs pictures and glyphs into one texture, row by row on shelves, first in a CPU copy. Add and
 * AddAlpha get a spot from Place, write the pixels and return texture coordinates; Bind later
 * uploads the rows that changed. Reset empties everything and raises the generation, which tells
 * holders of regions that theirs are no longer valid.
 */
#include "engine/backend/sdl/Atlas.h"

#include <algorithm>

namespace engine::sdl {

namespace {
constexpr int kPad = 1;
}

Atlas::Atlas() : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Reset();
}

Atlas::~Atlas() {
    if (tex_) glDeleteTextures(1, &tex_);
}

void Atlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfH_ = 0;
    full_ = false;
    ++generation_;
    // An 8 x 8 white block at the origin: untextured quads sample its middle.
    int x = 0, y = 0;
    // On the empty atlas this lands at (1, 1) because of the padding, so the middle is at texel
    // (5, 5).
    Place(8, 8, x, y);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) std::fill_n(&pixels_[(static_cast<size_t>(y + r) * kSize + static_cast<size_t>(x + c)) * 4], 4, 255);
    white_ = glm::vec2(x + 4, y + 4) / static_cast<float>(kSize);
    // Every row counts as changed, since the GPU still holds the old pictures.
    dirtyMin_ = 0;
    dirtyMax_ = kSize - 1;
}

bool Atlas::Place(int w, int h, int& x, int& y) {
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    // An image too large even for an empty atlas fails without setting full_, because a reset
    // would not help.
    if (pw > kSize || ph > kSize) return false;
    // No room to the right: a new shelf starts above the tallest image of this one.
    if (shelfX_ + pw > kSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + ph > kSize) {
        full_ = true;
        return false;
    }
    x = shelfX_ + kPad;
    y = shelfY_ + kPad;
    shelfX_ += pw;
    shelfH_ = std::max(shelfH_, ph);
    // The padding rows are included: an 8-pixel image on the first shelf has y = 1 and marks rows
    // 0 to 9.
    dirtyMin_ = std::min(dirtyMin_, y - kPad);
    dirtyMax_ = std::max(dirtyMax_, y + h + kPad - 1);
    return true;
}

Atlas::Region Atlas::Add(int w, int h, const unsigned char* rgba) {
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) return {};
    for (int r = 0; r < h; ++r) {
        // The source has its top row first and the atlas its bottom row first, so rows are copied
        // in reverse.
        const unsigned char* src = rgba + static_cast<size_t>(h - 1 - r) * static_cast<size_t>(w) * 4;
        std::copy(src, src + static_cast<size_t>(w) * 4, &pixels_[(static_cast<size_t>(y + r) * kSize + static_cast<size_t>(x)) * 4]);
    }
    // Half a texel in, so that bilinear filtering never reads the neighbours.
    const float k = 1.0f / kSize;
    return {glm::vec2(x + 0.5f, y + 0.5f) * k, glm::vec2(x + w - 0.5f, y + h - 0.5f) * k, true};
}

Atlas::Region Atlas::AddAlpha(int w, int h, const unsigned char* alpha, int stride) {
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) return {};
    for (int r = 0; r < h; ++r) {
        const unsigned char* src = alpha + static_cast<size_t>(h - 1 - r) * static_cast<size_t>(stride);
        std::uint8_t* dst = &pixels_[(static_cast<size_t>(y + r) * kSize + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < w; ++c) {
            dst[c * 4 + 0] = dst[c * 4 + 1] = dst[c * 4 + 2] = 255;
            dst[c * 4 + 3] = src[c];
        }
    }
    const float k = 1.0f / kSize;
    // Spans whole texels, without the inset that Add uses, so a glyph drawn at its own size maps
    // one texel to one pixel.
    return {glm::vec2(x, y) * k, glm::vec2(x + w, y + h) * k, true};
}

void Atlas::Bind(int unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, tex_);
    if (dirtyMax_ >= dirtyMin_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMin_, kSize, dirtyMax_ - dirtyMin_ + 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        &pixels_[static_cast<size_t>(dirtyMin_) * kSize * 4]);
        // An empty range, with the minimum above the maximum, so that the next Place can narrow it
        // with min and max.
        dirtyMin_ = kSize;
        dirtyMax_ = -1;
    }
}

}  // namespace engine::sdl
