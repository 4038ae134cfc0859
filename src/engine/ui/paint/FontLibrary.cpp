/*
 * Finds, measures and rasterizes characters with Fontconfig and FreeType. Both public questions go
 * through Open, which starts the libraries once, and then through Find, which remembers the face,
 * glyph index and advance of each character. Advances are kept in ems, independent of size, while
 * Rasterize sets size and shift on the shared face each time. Painted pixels are not kept here.
 */
#include "engine/ui/paint/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <array>
#include <unordered_map>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "engine/base/Error.h"

namespace Torvane::Engine {
namespace {

/// Fontconfig patterns: one for each Typeface, then the fallbacks for symbols and for Chinese.
constexpr std::array kPatterns{"Roboto:regular", "Roboto:medium", "Roboto Condensed:bold", "DejaVu Sans",
                               "WenQuanYi Micro Hei"};
// Also the number of typefaces, so Typeface values must run from 0 to 2 in the order of the
// patterns.
constexpr std::size_t kFirstFallback = 3;
constexpr float kUnitsPerPixel = 64;
constexpr FT_Pos kBoldUnitsPerPixel = 2;  ///< Thickens the strokes of a fallback font by 1/32 em.

}  // namespace

class FontLibrary::Fonts {
public:
    struct Glyph {
        FT_Face face = nullptr;
        FT_UInt index = 0;
        float advance = 0;
    };

    Fonts() : config(FcInitLoadConfigAndFonts()) {
        if (!config || FT_Init_FreeType(&library) != 0) Fail("The font system cannot be started");
    }
    ~Fonts() {
        FT_Done_FreeType(library);
        FcConfigDestroy(config);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The reference stays valid as the map grows, since unordered_map never moves its elements and
    // none are erased here.
    const Glyph& Find(Typeface typeface, char32_t character) {
        auto& known = glyphs[static_cast<std::size_t>(typeface)];
        if (const auto found = known.find(character); found != known.end()) return found->second;
        return known[character] = Search(typeface, character);
    }

private:
    // Index 0 is FreeType's missing glyph. The fallbacks are tried in order until one has the
    // character; if none does, the typeface's own face stays with index 0, so its missing-glyph
    // mark is shown.
    Glyph Search(Typeface typeface, char32_t character) {
        Glyph glyph{Face(static_cast<std::size_t>(typeface))};
        glyph.index = FT_Get_Char_Index(glyph.face, character);
        for (std::size_t i = kFirstFallback; glyph.index == 0 && i < kPatterns.size(); ++i) {
            if (const FT_UInt index = FT_Get_Char_Index(Face(i), character)) glyph = {Face(i), index};
        }
        FT_Fixed advance = 0;
        FT_Get_Advance(glyph.face, glyph.index, FT_LOAD_NO_SCALE, &advance);
        // Unscaled advances are in font units: 1024 in a font with 2048 units per em becomes 0.5.
        glyph.advance = static_cast<float>(advance) / glyph.face->units_per_EM;
        return glyph;
    }

    // Opens the font for a slot on first use. Fontconfig returns the closest installed font, which
    // need not be the one named.
    FT_Face Face(std::size_t slot) {
        if (faces[slot]) return faces[slot];
        FcPattern* wish = FcNameParse(reinterpret_cast<const FcChar8*>(kPatterns[slot]));
        // Fontconfig needs both substitutions before a match, or the wish lacks the configured
        // aliases and defaults.
        FcConfigSubstitute(config, wish, FcMatchPattern);
        FcDefaultSubstitute(wish);
        FcResult result;
        FcPattern* match = FcFontMatch(config, wish, &result);
        FcChar8* file = nullptr;
        int index = 0;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FT_New_Face(library, reinterpret_cast<const char*>(file), index, &faces[slot]);
        }
        // The file name belongs to the match, so the match may only go after the face has been
        // opened.
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(wish);
        // Covers a missing match, a match without a file and a file that FreeType cannot open.
        if (!faces[slot]) Fail("No font is installed for \"{}\"", kPatterns[slot]);
        return faces[slot];
    }

    FcConfig* config;
    FT_Library library = nullptr;  ///< Owns the faces.
    std::array<FT_Face, kPatterns.size()> faces{};
    std::array<std::unordered_map<char32_t, Glyph>, kFirstFallback> glyphs;
};

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

FontLibrary::Fonts& FontLibrary::Open() {
    if (!fonts) fonts = std::make_unique<Fonts>();
    return *fonts;
}

float FontLibrary::Advance(Typeface face, char32_t character) { return Open().Find(face, character).advance; }

Coverage FontLibrary::Rasterize(Typeface face, char32_t character, int pixelsPerEm, float shift) {
    const Fonts::Glyph& glyph = Open().Find(face, character);
    // FreeType counts in 1/64 pixel, so a shift of 1/3 becomes 21. The transform and the size stay
    // on the face, which other calls share, so both are set anew before each load.
    FT_Vector delta{RoundToInt(shift * kUnitsPerPixel), 0};
    FT_Set_Transform(glyph.face, nullptr, &delta);
    FT_Set_Pixel_Sizes(glyph.face, 0, pixelsPerEm);
    // Light hinting snaps heights to pixels and leaves widths alone, so a line is equally long at every scale.
    if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return {};
    const FT_GlyphSlot slot = glyph.face->glyph;
    const bool lacksWeight = face == Typeface::Display && !(glyph.face->style_flags & FT_STYLE_FLAG_BOLD);
    // Works on the outline, so it must come between loading and rendering. At 32 pixels per em it
    // adds 64 units, one pixel.
    if (lacksWeight) FT_Outline_Embolden(&slot->outline, pixelsPerEm * kBoldUnitsPerPixel);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT)) return {};

    // FreeType measures the top upwards from the baseline, while rows here run downwards, hence
    // the minus: a top of 12 gives an offset of -12.
    Coverage result{static_cast<int>(slot->bitmap.width),
                    static_cast<int>(slot->bitmap.rows),
                    Vector2(slot->bitmap_left, -slot->bitmap_top),
                    {}};
    for (int y = 0; y < result.height; ++y) {
        // Rows are copied one at a time because the pitch, the step between rows in the buffer,
        // can differ from the width.
        const unsigned char* row = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(y) * slot->bitmap.pitch;
        result.pixels.insert(result.pixels.end(), row, row + result.width);
    }
    return result;
}

}  // namespace Torvane::Engine
