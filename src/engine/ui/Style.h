#pragma once

#include "engine/ui/Geometry.h"

namespace Torvane::Engine {

enum class Typeface { Regular, Medium, Display };

struct Font {
    Typeface face = Typeface::Regular;
    float size = 16;     ///< Canvas units to the em.
    float tracking = 0;  ///< Extra space after each character, in ems.
    bool capitals = false;

    bool operator==(const Font&) const = default;
};

/// One named look of the theme. Each kind of element takes from it what it draws.
struct Style {
    Color fill = kClear;
    Color fillEnd = kClear;  ///< With `gradient`, the fill at the far edge.
    int gradient = -1;       ///< The axis along which the fill changes; -1 for none.
    Color hover = kClear;    ///< The fill under the pointer.
    Color pressed = kClear;
    Color border = kClear;
    Color ink = kWhite;      ///< Text and icons.
    Color accent = kWhite;   ///< What marks a value: a slider's bar, a ticked box, a focused field's border.
    Color outline = kClear;  ///< Around text, to keep it readable over the scene.
    float borderWidth = 1;
    float radius = 0;
    float height = 0;  ///< The least height of an element that has none of its own.
    float iconSize = 20;
    Insets padding;
    Font font;
    Align align = Align::Start;  ///< Of text.
};

}  // namespace Torvane::Engine
