#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/Style.h"

namespace Torvane::Engine {

class FontLibrary;

/// The characters of a text, set in lines. All lengths are canvas units.
class TextLayout {
public:
    struct Glyph {
        char32_t character = 0;
        std::optional<Color> color;  ///< From markup.
        float advance = 0;
        float x = 0;  ///< From the start of its line.
    };

    struct Line {
        std::size_t first = 0;
        std::size_t end = 0;
        float width = 0;
    };

    /// With `markup` it reads <color=red>, <color=#rrggbb>, </color> and <br>, and "<<" as one "<". Any other tag is
    /// shown as it stands. Lines end at line breaks only, until Wrap or Fit is called. `capitals` holds pairs of a
    /// small letter and the capital that it takes where that differs from the usual one, as a dotted "i" does in
    /// Turkish.
    void Set(FontLibrary& fonts, std::string_view text, const Font& font, bool markup,
             std::u32string_view capitals = {});
    /// Also breaks lines that are wider than `width`: after a blank or a Chinese character, or else anywhere.
    void Wrap(float width);
    /// Shrinks the font a little to fit `width`, and ends what is still too long with an ellipsis.
    void Fit(FontLibrary& fonts, float width);

    const Font& GetFont() const { return font; }
    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    const std::vector<Line>& Lines() const { return lines; }
    bool IsCut() const { return cut; }
    float LineHeight() const;
    Vector2 Size() const;

private:
    void Read(std::string_view text, bool markup, std::u32string_view capitals);
    void Measure(FontLibrary& fonts);
    void AddLine(std::size_t first, std::size_t end);

    Font font;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    bool cut = false;
};

}  // namespace Torvane::Engine
