/*
 * Turns UTF-8 text into textured quads, with glyphs cached by face, pixel size and code point.
 * Layout and Measure decode into the shared cps_ and ask GetGlyph for each code point; on a miss
 * it renders the glyph through FontFace and puts its bitmap into the atlas. The cached regions
 * hold for one atlas generation only, so each look-up first compares generations and drops the
 * cache when they differ. A Glyph reference may therefore dangle after the next GetGlyph.
 */
#include "engine/backend/sdl/Fonts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"

namespace engine::sdl {

void DecodeUtf8(std::string_view s, std::vector<std::uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload; each continuation byte adds six bits. C3 A9 gives 3, then
        // 3 << 6 | 0x29 = 0xE9.
        std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (n & 0x3Fu);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so what follows is decoded afresh:
        // C3 41 gives U+FFFD and then 'A'.
        i += ok ? static_cast<size_t>(len) : 1;
    }
}

std::filesystem::path Fonts::File(Face face, const std::filesystem::path& dir) {
    return (dir.empty() ? std::filesystem::path(TS_FONT_DIR) : dir) / (face == kBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

Fonts::Fonts(Atlas& atlas, FontFace& regular, FontFace& bold)
    : atlas_(atlas), faces_{&regular, &bold}, atlasGeneration_(atlas.generation()) {}

Fonts::~Fonts() = default;

float Fonts::LineHeight(Face face, float px) const {
    const FontFace& d = *faces_[static_cast<size_t>(face)];
    // Descent is negative, so subtracting it adds: (1900 + 500 + 100) units at 2000 per em and 16
    // pixels give 20.
    return static_cast<float>(d.ascent() - d.descent() + d.lineGap()) * d.emScale() * px;
}

void Fonts::CheckAtlas() {
    if (atlas_.generation() != atlasGeneration_) {
        glyphs_.clear();
        atlasGeneration_ = atlas_.generation();
    }
}

const Fonts::Glyph& Fonts::GetGlyph(Face face, int px, std::uint32_t cp) {
    CheckAtlas();
    // Face in the top byte, size in the next 24 bits, code point in the low 32: bold, 16, 'A' is
    // 0x0100001000000041. Callers clamp px to 1..512, so the fields cannot overlap.
    const std::uint64_t key = static_cast<std::uint64_t>(face) << 56 | static_cast<std::uint64_t>(px) << 32 | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    FontFace& d = *faces_[static_cast<size_t>(face)];
    Glyph g;
    g.index = d.GlyphIndex(cp);
    const FontFace::Bitmap b = d.Render(g.index, px);
    // A glyph that failed to render is cached too, with no size and no advance, so it is not tried
    // again at every use.
    if (b.ok) {
        g.advance = b.advance;
        g.x0 = b.x0;
        g.y0 = b.y0;
        g.w = b.w;
        g.h = b.h;
    }
    if (g.w > 0 && g.h > 0) {
        g.region = atlas_.AddAlpha(g.w, g.h, b.coverage, b.pitch);
        if (!g.region.ok) {
            // Full: start the atlas again; this frame's earlier text redraws right next frame.
            atlas_.Reset();
            // Drops the old entries now, before the new glyph is stored; otherwise the next
            // look-up would throw it away with them. The coverage is still valid, as nothing was
            // rendered in between.
            CheckAtlas();
            g.region = atlas_.AddAlpha(g.w, g.h, b.coverage, b.pitch);
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

float Fonts::Measure(std::string_view text, Face face, float pixelSize) {
    const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
    DecodeUtf8(text, cps_);
    float w = 0;
    for (std::uint32_t cp : cps_) w += GetGlyph(face, px, cp).advance;
    return w;
}

void Fonts::Layout(std::string_view text, Face face, float pixelSize, const UiRect& rect, TextAnchor anchor, bool wrap, bool snap,
                   std::vector<Quad>& out) {
    const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
    // Sizes beyond the clamp are stretched: 600 is rasterised at 512 and scaled by about 1.17.
    const float k = pixelSize / static_cast<float>(px);  // exact when drawn at its own size
    FontFace& d = *faces_[static_cast<size_t>(face)];
    const float scale = d.emScale() * static_cast<float>(px);
    const float lineH = static_cast<float>(d.ascent() - d.descent() + d.lineGap()) * scale * k;
    const float ascent = static_cast<float>(d.ascent()) * scale * k;
    DecodeUtf8(text, cps_);
    const std::vector<std::uint32_t>& cps = cps_;

    // Break into lines: [begin, end) ranges of code points and their widths.
    std::vector<Line>& lines = lines_;
    lines.clear();
    const float maxW = wrap && rect.size.x > 0 ? rect.size.x : 1e30f;
    size_t start = 0, lastSpace = SIZE_MAX;
    float w = 0, wAtSpace = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const std::uint32_t cp = cps[i];
        if (cp == '\n') {
            lines.push_back({start, i, w});
            start = i + 1;
            w = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float a = GetGlyph(face, px, cp).advance * k;
        if (cp == ' ') {
            lastSpace = i;
            wAtSpace = w;
        }
        // i > start keeps at least one code point on each line, so a rectangle narrower than a
        // glyph still makes progress.
        if (w + a > maxW && i > start) {
            if (lastSpace != SIZE_MAX && lastSpace > start) {
                // The line ends before the space, which belongs to neither line. With advances of
                // 10 and a width of 45, "ab cd" overflows at 'd': the first line is [0, 2) and 'c'
                // is carried over.
                lines.push_back({start, lastSpace, wAtSpace});
                start = lastSpace + 1;
                w = 0;
                for (size_t j = start; j < i; ++j) w += GetGlyph(face, px, cps[j]).advance * k;
            } else {
                // No space to break at, so the word itself is cut before this code point.
                lines.push_back({start, i, w});
                start = i;
                w = 0;
            }
            lastSpace = SIZE_MAX;
        }
        w += a;
    }
    // Even empty text yields one line, and so does the end of a text after a final newline.
    lines.push_back({start, cps.size(), w});

    // Anchors count row by row from the top left: 5 is column 2, row 1, so right and middle.
    const int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    const float total = lineH * static_cast<float>(lines.size());
    // Top of the text block (y up).
    float top = row == 0 ? rect.max().y : row == 1 ? rect.center().y + total / 2 : rect.min.y + total;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = col == 0 ? rect.min.x : col == 1 ? rect.center().x - l.w / 2 : rect.max().x - l.w;
        float baseline = top - ascent - lineH * static_cast<float>(li);
        if (snap) {
            x = std::round(x);
            baseline = std::round(baseline);
        }
        for (size_t i = l.b; i < l.e; ++i) {
            const Glyph& g = GetGlyph(face, px, cps[i]);
            if (g.region.ok) {
                float gx = x + static_cast<float>(g.x0) * k;
                // Only the drawn position is rounded; x keeps its fraction, so rounding errors do
                // not add up along the line.
                if (snap) gx = std::round(gx);
                const float gyTop = baseline - static_cast<float>(g.y0) * k;
                out.push_back({{gx, gyTop - static_cast<float>(g.h) * k},
                               {gx + static_cast<float>(g.w) * k, gyTop},
                               g.region.uv0,
                               g.region.uv1});
            }
            x += g.advance * k;
            const std::uint32_t left = g.index;  // the next look-up may rasterise and move things
            // The last glyph of a line gets no kerning, as its neighbour stands on another line.
            if (i + 1 < l.e) x += d.Kerning(left, GetGlyph(face, px, cps[i + 1]).index, px) * k;
        }
    }
}

}  // namespace engine::sdl
