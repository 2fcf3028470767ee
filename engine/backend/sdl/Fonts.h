#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/Atlas.h"
#include "engine/backend/sdl/FontFace.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace engine::sdl {

// Text in a regular and a bold face (DejaVu Sans) through FreeType. Glyphs are rasterised when
// first drawn, at the exact pixel size they are drawn at, and kept in the atlas: text is sharp at
// every scale and any code point the faces hold can be shown.
class Fonts {
  public:
    enum Face { kRegular = 0, kBold = 1, kFaces = 2 };

    // The faces the game reads: DejaVu Sans from `dir`, or from the system's font folder.
    static std::filesystem::path File(Face face, const std::filesystem::path& dir = {});

    struct Quad {
        glm::vec2 p0, p1;  // lower left, upper right (pixels, y up)
        glm::vec2 uv0, uv1;
    };

    // The faces outlive this.
    Fonts(Atlas& atlas, FontFace& regular, FontFace& bold);
    ~Fonts();

    // Lays `text` out in `rect` (y up) at `pixelSize` (the em), wrapping at the rectangle's width
    // when `wrap`; appends one quad per visible glyph. A rectangle of no size anchors the text
    // around its corner/centre instead.
    void Layout(std::string_view text, Face face, float pixelSize, const UiRect& rect, TextAnchor anchor, bool wrap, bool snap,
                std::vector<Quad>& out);
    // Width of one line of text in pixels.
    float Measure(std::string_view text, Face face, float pixelSize);
    float LineHeight(Face face, float pixelSize) const;

  private:
    struct Glyph {
        Atlas::Region region;
        int x0 = 0, y0 = 0, w = 0, h = 0;  // bitmap box relative to the pen, y down
        float advance = 0;
        std::uint32_t index = 0;
    };
    const Glyph& GetGlyph(Face face, int px, std::uint32_t cp);
    void CheckAtlas();

    Atlas& atlas_;
    FontFace* faces_[kFaces];
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint32_t> cps_;
    struct Line {
        size_t b, e;
        float w;
    };
    std::vector<Line> lines_;  // reused by Layout
    int atlasGeneration_ = 0;
};

// Decodes UTF-8 into code points (bad bytes become U+FFFD).
void DecodeUtf8(std::string_view s, std::vector<std::uint32_t>& out);

}  // namespace engine::sdl
