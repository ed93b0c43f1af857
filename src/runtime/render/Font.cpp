/*
 * Decodes UTF-8, measures lines and turns letters into pictures with FreeType. Measure steps
 * through a line with NextCodePoint and adds up Advance; both Advance and Rasterise get their
 * letter from Face::Find, so widths and pictures come from the same glyph. Find remembers each
 * character and turns to one shared fallback font for those the face lacks. The const methods fill
 * that cache and set sizes on the face without a lock, so a font must not be used by two threads
 * at once.
 */
#include "runtime/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <stdexcept>
#include <unordered_map>

#include "runtime/base/Static.h"

namespace Runtime {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr float kLineHeight = 1.25f;
constexpr float kCapitalHeight = 0.7f;
// Added round every letter, as a fraction of the size: the game's lettering is chunkier than any free face.
constexpr float kExtraWeight = 0.012f;

struct SharedFonts {
    std::shared_ptr<Font> standard;
    // Empty until a letter is first missed. A null pointer inside means that loading was tried and
    // gave nothing, so it is not tried again.
    std::optional<std::shared_ptr<Font>> fallback;
};

// FreeType counts in 64ths of a pixel: 1.5 becomes 96.
FT_Fixed ToFixed(float pixels) {
    return static_cast<FT_Fixed>(pixels * 64);
}

// Replaces the glyph's outline with one that lies `radius` further out, with round corners.
void Widen(FT_Library library, FT_Glyph& glyph, float radius) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, ToFixed(radius), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // The last argument frees the old glyph as the new one takes its place. Without a stroker the
    // letter simply keeps its own weight.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphImage ToImage(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    GlyphImage image{Bitmap(static_cast<int>(source.width), static_cast<int>(source.rows)), glyph.left, glyph.top};
    std::uint8_t* out = image.pixels.rgba.data();
    for (int y = 0; y < image.pixels.height; ++y) {
        for (int x = 0; x < image.pixels.width; ++x, out += 4) {
            out[0] = out[1] = out[2] = 255;
            // Rows are `pitch` bytes apart, which may be more than the width. Each byte is the
            // coverage of one pixel, as Rasterise renders in normal mode.
            out[3] = source.buffer[y * source.pitch + x];
        }
    }
    return image;
}

}  // namespace

// The offset must lie inside the text, as the first byte is read unchecked.
char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 would start overlong ones, and leads
    // above 0xF4 go past U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return kReplacement;
    const int more = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Keeps the lead's payload bits: for C3 A9 that is 3, and 3 << 6 | 0x29 gives U+00E9.
    char32_t character = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        // The byte that does not fit is not consumed, so the next call reads it as a start of its
        // own.
        if (offset == text.size() || (text[offset] & 0xC0) != 0x80) return kReplacement;
        character = character << 6 | (text[offset++] & 0x3F);
    }
    return character;
}

struct Font::Face {
    struct Letter {
        Face* face;
        FT_UInt index;
        float advance;  // In ems.
    };

    // Also frees the faces opened from this library. It runs before `bytes` goes, which the face
    // still reads.
    ~Face() { FT_Done_FreeType(library); }

    const Letter& Find(char32_t character) {
        if (const auto known = letters.find(character); known != letters.end()) return known->second;
        Letter letter{this, FT_Get_Char_Index(handle, character), 0};
        if (letter.index == 0 && character >= ' ') {
            auto& shared = Static<SharedFonts>().fallback;
            if (!shared) shared = Resources::Load<Font>("DynamicFont/Fallback");
            if (const FT_UInt index = *shared ? FT_Get_Char_Index((*shared)->face_->handle, character) : 0) {
                // Holds on to the fallback font, because the letter points into its face.
                fallback = *shared;
                letter = {fallback->face_.get(), index, 0};
            }
        }
        FT_Fixed units = 0;
        if (character >= ' ') FT_Get_Advance(letter.face->handle, letter.index, FT_LOAD_NO_SCALE, &units);
        // 1024 units of 2048 per em give 0.5, which is 10 pixels at size 20.
        letter.advance = static_cast<float>(units) / letter.face->handle->units_per_EM;
        return letters[character] = letter;
    }

    std::string bytes;
    FT_Library library = nullptr;
    FT_Face handle = nullptr;
    std::uint32_t id = 0;
    std::shared_ptr<Font> fallback;
    std::unordered_map<char32_t, Letter> letters;
};

Font::Font(std::string fileBytes) : face_(std::make_unique<Face>()) {
    static std::uint32_t lastId = 0;
    face_->id = ++lastId;
    // FreeType does not copy the data, so it must be in its final place before the face opens and
    // stay unchanged.
    face_->bytes = std::move(fileBytes);
    const auto* data = reinterpret_cast<const FT_Byte*>(face_->bytes.data());
    if (FT_Init_FreeType(&face_->library) != 0 ||
        FT_New_Memory_Face(face_->library, data, static_cast<FT_Long>(face_->bytes.size()), 0, &face_->handle) != 0 ||
        !FT_IS_SCALABLE(face_->handle)) {
        throw std::runtime_error("not a scalable font");
    }
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Decode(const AssetFile& file) {
    return std::make_shared<Font>(file.bytes);
}

const std::shared_ptr<Font>& Font::Default() {
    auto& font = Static<SharedFonts>().standard;
    if (!font) font = Resources::Load<Font>("DynamicFont/GADUGIB");
    if (!font) throw std::runtime_error("The font DynamicFont/GADUGIB is missing");
    return font;
}

float Font::Advance(char32_t character, float size) const {
    return face_->Find(character).advance * size;
}

float Font::Measure(std::string_view line, float size) const {
    float width = 0;
    for (std::size_t offset = 0; offset < line.size();) width += Advance(NextCodePoint(line, offset), size);
    return width;
}

float Font::LineHeight(float size) const {
    return kLineHeight * size;
}

float Font::Ascent(float size) const {
    // At size 20 the line is 25 high and the baseline lies at 19.5; capitals of 14 then have 5.5
    // above and below.
    return (kLineHeight + kCapitalHeight) / 2 * size;
}

GlyphImage Font::Rasterise(char32_t character, int size, float outline) const {
    if (character <= ' ') return {};
    const Face::Letter& letter = face_->Find(character);
    const FT_Face handle = letter.face->handle;
    FT_Glyph glyph = nullptr;
    if (FT_Set_Pixel_Sizes(handle, 0, size) != 0 ||
        FT_Load_Glyph(handle, letter.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(handle->glyph, &glyph) != 0) {
        return {};
    }
    Widen(letter.face->library, glyph, outline + kExtraWeight * size);
    GlyphImage image;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        image = ToImage(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    // Frees the bitmap glyph, or the outline if the conversion failed.
    FT_Done_Glyph(glyph);
    return image;
}

std::uint32_t Font::Id() const {
    return face_->id;
}

}  // namespace Runtime
