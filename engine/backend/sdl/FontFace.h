#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine::sdl {

// One scalable font file read through FreeType. The file is read once, bounded (a regular file of
// at most kMaxBytes); a file FreeType cannot open, or one that draws no glyph, is an Error naming
// it, before anything is shown. Glyphs are rasterised on demand at any pixel size, for every code
// point the font has (Latin, Cyrillic, Greek, ... as far as the file goes).
class FontFace {
  public:
    static constexpr std::size_t kMaxBytes = 32u << 20;

    explicit FontFace(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Vertical metrics in font units; unitsPerEm scales them to an em.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative
    int lineGap() const { return lineGap_; }
    float emScale() const { return emScale_; }  // font units to pixels for an em of one pixel

    // The glyph of `cp` (U+FFFD's, else none, when the font lacks it); 0 is "no glyph".
    std::uint32_t GlyphIndex(std::uint32_t cp) const;
    // Kerning between two glyphs at an em of `px` pixels, in pixels.
    float Kerning(std::uint32_t left, std::uint32_t right, int px) const;

    struct Bitmap {
        int x0 = 0, y0 = 0;  // box relative to the pen, y down
        int w = 0, h = 0;
        int pitch = 0;
        const unsigned char* coverage = nullptr;  // 8-bit, top row first; valid until the next Render
        float advance = 0;                        // pixels
        bool ok = false;
    };
    // Rasterises glyph `index` at an em of `px` pixels.
    Bitmap Render(std::uint32_t index, int px);

    // The file's bytes, for a second reader of the same face (the immediate-mode labels).
    const std::vector<unsigned char>& bytes() const { return bytes_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    struct Ft;
    std::filesystem::path file_;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<Ft> ft_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float emScale_ = 1;
    int sizePx_ = 0;
    bool kerning_ = false;
    bool warned_ = false;
};

}  // namespace engine::sdl
