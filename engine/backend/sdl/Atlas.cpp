/*
 * Packs images into one growing texture. Add and AddAlpha get a spot from Place, build a padded
 * copy in scratch_ with the rows flipped, and let Upload send it. When nothing fits, Place calls
 * Grow, which doubles one side and carries the old texels over, until the largest size is reached
 * and full_ is set. Coordinates are fractions of that largest size, so they outlive a growth but
 * not a Reset, which raises generation_ to mark the change. An OpenGL context must be current
 * throughout.
 */
#include "engine/backend/sdl/Atlas.h"

#include <algorithm>
#include <climits>

namespace engine::sdl {

namespace {
constexpr int kPad = 1;  // a clear texel around each region: bilinear filtering never reads a neighbour

void Allocate(GLuint tex, int w, int h) {
    glBindTexture(GL_TEXTURE_2D, tex);
    // The null pointer gives new storage with undefined contents and discards what the texture
    // held before.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // There are no mipmaps, and the default minifying filter would need them for the texture to be
    // complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Keeps the caller's texture binding: regions arrive in the middle of building a frame.
struct KeepBinding {
    // The binding belongs to a texture unit, so the unit is saved first and restored last; the
    // texture is put back while unit 0 is still active.
    GLint unit = 0, tex = 0;
    KeepBinding() {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
    }
    ~KeepBinding() {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex));
        glActiveTexture(static_cast<GLenum>(unit));
    }
};
}  // namespace

Atlas::Atlas() : tex_(GlTexture::Create()) {
    {
        KeepBinding keep;
        Allocate(tex_, width_, height_);
    }
    Reset();
}

void Atlas::Reset() {
    // The texture keeps the size it has grown to; the skyline becomes one flat segment across that
    // width.
    skyline_.assign(1, Segment{0, 0, width_});
    used_ = 0;
    full_ = false;
    ++generation_;
    // An 8 x 8 white block: untextured quads sample its middle.
    int x = 0, y = 0;
    Place(8, 8, x, y);
    // 10 x 10 is the 8 x 8 block with its padding; only the inner texels are then set to white.
    scratch_.assign(static_cast<size_t>(10 * 10 * 4), 0);
    for (int r = 1; r <= 8; ++r) std::fill_n(&scratch_[static_cast<size_t>(r * 10 + 1) * 4], 8 * 4, 255);
    Upload(x - kPad, y - kPad, 10, 10);
    white_ = glm::vec2(x + 4, y + 4) / static_cast<float>(kSize);
}

bool Atlas::Place(int w, int h, int& outX, int& outY) {
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    // Larger than the atlas can ever be, so full_ stays unset: a Reset would not make room. With
    // padding, the longest side that fits is 4094.
    if (pw > kSize || ph > kSize) return false;
    for (;;) {
        // Bottom-left skyline: the spot whose top ends lowest, then the leftmost.
        size_t best = SIZE_MAX;
        int bestX = 0, bestY = 0, bestTop = INT_MAX;
        for (size_t i = 0; i < skyline_.size(); ++i) {
            const int x = skyline_[i].x;
            // Segments are ordered by x, so the ones after this cannot fit either.
            if (x + pw > width_) break;
            int y = 0;
            // The region rests on the highest segment under its width: over tops of 4 and 7 it
            // starts at 7, and the gap below is given up.
            for (size_t j = i; j < skyline_.size() && skyline_[j].x < x + pw; ++j) y = std::max(y, skyline_[j].y);
            // An equal top does not replace the best, which keeps the leftmost spot.
            if (y + ph > height_ || y + ph >= bestTop) continue;
            best = i;
            bestX = x;
            bestY = y;
            bestTop = y + ph;
        }
        if (best != SIZE_MAX) {
            // The new segment goes in first, then whatever it covers is removed or cut. On an
            // empty 512-wide skyline a 10-wide region leaves segments of 10 and 502.
            skyline_.insert(skyline_.begin() + static_cast<long>(best), Segment{bestX, bestTop, pw});
            for (size_t k = best + 1; k < skyline_.size() && skyline_[k].x < bestX + pw;) {
                const int over = bestX + pw - skyline_[k].x;
                if (over >= skyline_[k].w) {
                    skyline_.erase(skyline_.begin() + static_cast<long>(k));
                    continue;
                }
                skyline_[k].x += over;
                skyline_[k].w -= over;
                break;
            }
            // Joins neighbours of equal height, so that the skyline stays short and still covers
            // the width without gaps.
            for (size_t k = 0; k + 1 < skyline_.size();) {
                if (skyline_[k].y == skyline_[k + 1].y) {
                    skyline_[k].w += skyline_[k + 1].w;
                    skyline_.erase(skyline_.begin() + static_cast<long>(k + 1));
                } else {
                    ++k;
                }
            }
            used_ += static_cast<long>(pw) * ph;
            outX = bestX + kPad;
            outY = bestY + kPad;
            return true;
        }
        // After a growth the loop searches again, since one doubling may not be enough.
        if (!Grow()) {
            full_ = true;
            return false;
        }
    }
}

bool Atlas::Grow() {
    if (width_ >= kSize && height_ >= kSize) return false;
    const int oldW = width_, oldH = height_;
    // Width goes first when the sides are equal: 512 x 512, then 1024 x 512, then 1024 x 1024.
    if (width_ <= height_ && width_ < kSize) {
        width_ *= 2;
        // The new columns are free from the bottom up. A taller texture needs no change here, as
        // the space above the skyline is free already.
        skyline_.push_back(Segment{oldW, 0, width_ - oldW});
    } else {
        height_ *= 2;
    }
    uvScale_ = glm::vec2(static_cast<float>(kSize) / static_cast<float>(width_),
                         static_cast<float>(kSize) / static_cast<float>(height_));
    // The texture keeps its name (batches already hold it): its texels go to a spare texture and
    // come back into the larger storage, on the GPU both ways.
    KeepBinding keep;
    GLint readFbo = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
    const GlTexture spare = GlTexture::Create();
    const GlFramebuffer fbo = GlFramebuffer::Create();
    Allocate(spare, oldW, oldH);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindTexture(GL_TEXTURE_2D, spare);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, oldW, oldH);
    // The old texels are in the spare now, so reading switches to it before tex_ gets new storage
    // and loses them. The added area stays undefined until a region, padding included, is uploaded
    // there.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, spare, 0);
    Allocate(tex_, width_, height_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, oldW, oldH);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
    return true;
}

void Atlas::Upload(int x, int y, int w, int h) {
    KeepBinding keep;
    glBindTexture(GL_TEXTURE_2D, tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    // A large picture's buffer is not kept for the glyphs that follow.
    if (scratch_.capacity() > (256u << 10)) std::vector<std::uint8_t>().swap(scratch_);
}

Atlas::Region Atlas::Add(int w, int h, const unsigned char* rgba) {
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) return {};
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    // The zero fill is what makes the padding clear.
    scratch_.assign(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4, 0);
    for (int r = 0; r < h; ++r) {
        // The source has its top row first and the texture its bottom row first, so row 0 here
        // takes source row h - 1.
        const unsigned char* src = rgba + static_cast<size_t>(h - 1 - r) * static_cast<size_t>(w) * 4;
        std::copy(src, src + static_cast<size_t>(w) * 4,
                  &scratch_[(static_cast<size_t>(r + kPad) * static_cast<size_t>(pw) + kPad) * 4]);
    }
    Upload(x - kPad, y - kPad, pw, ph);
    // Half a texel in, so that bilinear filtering never reads the neighbours.
    const float k = 1.0f / kSize;
    // A 10-wide picture at x = 1 covers texels 1 to 11 and gets coordinates from 1.5 to 10.5,
    // divided by 4096.
    return {glm::vec2(x + 0.5f, y + 0.5f) * k, glm::vec2(x + w - 0.5f, y + h - 0.5f) * k, true};
}

Atlas::Region Atlas::AddAlpha(int w, int h, const unsigned char* alpha, int stride) {
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) return {};
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    scratch_.assign(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4, 0);
    for (int r = 0; r < h; ++r) {
        // Rows are `stride` bytes apart, which may be more than the `w` bytes used.
        const unsigned char* src = alpha + static_cast<size_t>(h - 1 - r) * static_cast<size_t>(stride);
        std::uint8_t* dst = &scratch_[(static_cast<size_t>(r + kPad) * static_cast<size_t>(pw) + kPad) * 4];
        for (int c = 0; c < w; ++c) {
            dst[c * 4 + 0] = dst[c * 4 + 1] = dst[c * 4 + 2] = 255;
            dst[c * 4 + 3] = src[c];
        }
    }
    Upload(x - kPad, y - kPad, pw, ph);
    const float k = 1.0f / kSize;
    // Unlike in Add, the corners lie on the region's outer edges, so filtering there blends into
    // the clear padding.
    return {glm::vec2(x, y) * k, glm::vec2(x + w, y + h) * k, true};
}

void Atlas::Bind(int unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, tex_);
}

}  // namespace engine::sdl
