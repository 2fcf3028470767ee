/*
 * Reads one font file into memory, opens it with FreeType and turns code points into glyph
 * indices, kerning and coverage bitmaps. The constructor does the checking: it loads the bytes,
 * opens the face, takes the line metrics and draws a test letter, throwing an Error at the first
 * step that fails. Afterwards a caller goes from GlyphIndex to Render, whose result points into
 * the face's single glyph slot and must be used before the next Render.
 */
#include "engine/backend/sdl/FontFace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

std::string Fail(const std::filesystem::path& file, const std::string& why) {
    return "font " + file.string() + ": " + why + " (the fonts-dejavu-core package installs it)";
}

// Regular files only (a FIFO would block, a device never end), and no more than the cap; read in
// pieces so that a file growing under us cannot push past it.
std::vector<unsigned char> ReadBounded(const std::filesystem::path& file) {
    // O_NONBLOCK lets the open of a FIFO return at once, so that the type checks below get to
    // refuse it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw Error(Fail(file, std::strerror(errno)));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer is about the very file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) throw Error(Fail(file, std::strerror(errno)));
    if (S_ISDIR(st.st_mode)) throw Error(Fail(file, "is a folder, not a font file"));
    if (!S_ISREG(st.st_mode)) throw Error(Fail(file, "is not a regular file"));
    if (static_cast<unsigned long long>(st.st_size) > FontFace::kMaxBytes)
        throw Error(Fail(file, "larger than " + std::to_string(FontFace::kMaxBytes >> 20) + " MiB"));
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    unsigned char piece[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0) {
            // A signal cut the read short before any data came: try again.
            if (errno == EINTR) continue;
            throw Error(Fail(file, std::strerror(errno)));
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > FontFace::kMaxBytes)
            throw Error(Fail(file, "larger than " + std::to_string(FontFace::kMaxBytes >> 20) + " MiB"));
        bytes.insert(bytes.end(), piece, piece + n);
    }
    if (bytes.empty()) throw Error(Fail(file, "is empty"));
    return bytes;
}

}  // namespace

struct FontFace::Ft {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Ft() {
        // The face goes before its library: FT_Done_FreeType frees the faces still open, and a
        // later FT_Done_Face would touch freed memory.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FontFace::FontFace(const std::filesystem::path& file) : file_(file), bytes_(ReadBounded(file)), ft_(std::make_unique<Ft>()) {
    if (FT_Init_FreeType(&ft_->library) != 0) throw Error(Fail(file, "the font library did not start"));
    // FreeType does not copy the bytes, so bytes_ must stay unchanged while the face is open. It
    // is declared before ft_ and is therefore destroyed after it.
    if (FT_New_Memory_Face(ft_->library, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &ft_->face) != 0)
        throw Error(Fail(file, "not a font file FreeType can read (damaged or cut short?)"));
    FT_Face f = ft_->face;
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) throw Error(Fail(file, "not a scalable font"));
    if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) throw Error(Fail(file, "has no Unicode character map"));
    ascent_ = f->ascender;
    descent_ = f->descender;
    // The descender is negative: ascender 1900, descender -500 and height 2500 leave a gap of 2500
    // - 2400 = 100.
    lineGap_ = f->height - (f->ascender - f->descender);
    if (lineGap_ < 0) lineGap_ = 0;
    if (ascent_ <= descent_) throw Error(Fail(file, "has no usable line metrics"));
    emScale_ = 1.0f / static_cast<float>(f->units_per_EM);
    kerning_ = FT_HAS_KERNING(f);
    // A face whose tables are damaged can open and still draw nothing: try a letter now, so
    // that the error comes at the start and names the file.
    const std::uint32_t a = GlyphIndex('A');
    if (a == 0) throw Error(Fail(file, "has no Latin letters"));
    if (!Render(a, 16).ok) throw Error(Fail(file, "its glyphs cannot be drawn (damaged?)"));
}

FontFace::~FontFace() = default;

std::uint32_t FontFace::GlyphIndex(std::uint32_t cp) const {
    std::uint32_t i = FT_Get_Char_Index(ft_->face, cp);
    // A missing space stays 0 instead of turning into a visible replacement sign.
    if (i == 0 && cp != ' ') i = FT_Get_Char_Index(ft_->face, 0xFFFD);
    return i;
}

float FontFace::Kerning(std::uint32_t left, std::uint32_t right, int px) const {
    if (!kerning_ || left == 0 || right == 0) return 0;
    FT_Vector d{};
    if (FT_Get_Kerning(ft_->face, left, right, FT_KERNING_UNSCALED, &d) != 0) return 0;
    // Font units to pixels: -128 units at 2048 per em and 16 pixels give -1.
    return static_cast<float>(d.x) * emScale_ * static_cast<float>(px);
}

FontFace::Bitmap FontFace::Render(std::uint32_t index, int px) {
    Bitmap b;
    FT_Face f = ft_->face;
    // The face keeps its size between calls, so it is set only on a change. A failed change leaves
    // sizePx_ alone, and the next call tries again.
    if (px != sizePx_) {
        if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px)) != 0) return b;
        sizePx_ = px;
    }
    // Light hinting snaps only vertically: crisp lines, advances that keep their shape.
    if (FT_Load_Glyph(f, index, FT_LOAD_TARGET_LIGHT) != 0 || FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        f->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        // One warning for each face, however many glyphs fail.
        if (!warned_) {
            Log::Warningf("font {}: glyph {} cannot be drawn; it is left out", file_.string(), index);
            warned_ = true;
        }
        return b;
    }
    const FT_GlyphSlot g = f->glyph;
    // The unhinted advance in 16.16 fixed point: 622592 is 9.5 pixels.
    b.advance = static_cast<float>(g->linearHoriAdvance) / 65536.0f;
    b.x0 = g->bitmap_left;
    // FreeType counts bitmap_top upwards from the baseline, the box counts down: a top of 12
    // becomes -12.
    b.y0 = -g->bitmap_top;
    b.w = static_cast<int>(g->bitmap.width);
    b.h = static_cast<int>(g->bitmap.rows);
    b.pitch = g->bitmap.pitch;
    b.coverage = g->bitmap.buffer;
    // A blank glyph such as a space may have no buffer and is still ok, since its advance counts.
    if (b.pitch < 0 || (b.w > 0 && b.h > 0 && !b.coverage)) return {};
    b.ok = true;
    return b;
}

}  // namespace engine::sdl
