#pragma once

#include "engine/ui/Style.h"

namespace Torvane::Engine {

class Atlas;
class Icon;
class TextLayout;

/// Turns the shapes of the interface, given in canvas units, into triangles that lie on whole pixels.
class Painter {
public:
    Painter(DrawList& list, Atlas& atlas) : list(list), atlas(atlas) {}

    /// For all that follows. `clip` is in pixels.
    void Place(CanvasMapping mapping, Area clip, float opacity);
    /// Narrows the clip until the next Place.
    void Clip(Area area);

    void Fill(Area area, Color color, float radius = 0);
    void Frame(Area area, Color color, float radius, float width);
    /// The style's fill or gradient and its border, multiplied by `tint`.
    void Panel(Area area, const Style& style, Color tint = kWhite);
    /// Degrees turn clockwise.
    void Picture(Area area, const Texture& texture, Color color, float degrees = 0, Area uv = DrawList::kWholeTexture);
    /// The picture's shape in one colour.
    void Silhouette(Area area, const Texture& picture, Color color);
    /// The largest square in the middle of `area`.
    void Symbol(Area area, const Icon& icon, Color color, float degrees = 0);
    void Words(Area area, const TextLayout& text, Align horizontal, Align vertical, Color color,
               Color outline = kClear);

private:
    struct Shading {
        Color from;
        Color to;
        int axis = 0;
    };

    void Rounded(Area area, Shading shading, float radius, float border);
    void Quad(const Texture& texture, Area pixels, Area uv, Color color, float degrees);
    void Glyphs(Area area, const TextLayout& text, Align horizontal, Color color, bool useMarkupColors, Vector2 nudge);
    std::uint32_t Pack(Color color) const;

    DrawList& list;
    Atlas& atlas;
    CanvasMapping mapping;
    float opacity = 1;
};

}  // namespace Torvane::Engine
