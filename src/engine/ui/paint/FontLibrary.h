#pragma once

#include <memory>

#include "engine/ui/Style.h"
#include "engine/ui/paint/Coverage.h"

namespace Torvane::Engine {

/// The installed fonts behind each typeface. A character that a typeface lacks comes from the fallback fonts, which
/// are only opened then. Nothing is opened before the first question, so a dedicated server never reads a font.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();

    /// How far the pen moves after `character`, in ems.
    float Advance(Typeface face, char32_t character);
    /// `shift` moves the glyph to the right by that part of a pixel.
    Coverage Rasterize(Typeface face, char32_t character, int pixelsPerEm, float shift);

private:
    class Fonts;

    Fonts& Open();

    std::unique_ptr<Fonts> fonts;
};

}  // namespace Torvane::Engine
