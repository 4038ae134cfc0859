/*
 * Turns interface shapes into textured quads on a draw list. Place sets the mapping, opacity and
 * clip that later calls use, so it comes first. Each shape is mapped from canvas units to pixels
 * and rounded; pictures use their own texture, while the other shapes fetch a piece from the atlas
 * at that pixel size. Boxes and borders end in Rounded, everything else in Quad, and both pass
 * colours through Pack. A shape whose piece found no room in the atlas is missing for that frame.
 */
#include "engine/ui/paint/Painter.h"

#include <array>

#include "engine/ui/paint/Atlas.h"
#include "engine/ui/paint/TextLayout.h"

namespace Torvane::Engine {
namespace {

constexpr float kBaseline = 0.35f;  ///< Ems below the middle of a line; it centres capitals.
constexpr int kLargestPiece = 512;  ///< Pixels. Only a marker that brushes the camera asks for more.
constexpr Vector2 kOutlineNudges[]{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}};
constexpr float kOutlineOverlap = 2.5f;  ///< About so many of the nudged copies cover each pixel of an outline.

Color Multiplied(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Area Snapped(Area pixels) { return {glm::round(pixels.min), glm::round(pixels.max)}; }
// Never below 1, so a thin border remains visible when the interface is scaled down.
int PieceSize(float pixels) { return Clamp(RoundToInt(pixels), 1, kLargestPiece); }

}  // namespace

void Painter::Place(CanvasMapping newMapping, Area clip, float newOpacity) {
    mapping = newMapping;
    opacity = newOpacity;
    // Replaces the old clip and takes pixels as they are, whereas Clip maps canvas units and can
    // only shrink what is there.
    list.SetClip(Snapped(clip));
}

void Painter::Clip(Area area) { list.SetClip(Intersection(list.Clip(), Snapped(mapping(area)))); }

// Opacity is applied here alone, so every vertex colour must be packed by this method.
std::uint32_t Painter::Pack(Color color) const { return PackColor(color.WithAlpha(color.a * opacity)); }

void Painter::Fill(Area area, Color color, float radius) { Rounded(area, {color, color}, radius, 0); }

void Painter::Frame(Area area, Color color, float radius, float width) { Rounded(area, {color, color}, radius, width); }

void Painter::Panel(Area area, const Style& style, Color tint) {
    // A negative gradient means a plain fill, so both ends get the same colour and the axis is
    // raised to a valid 0. Otherwise the number is the axis: 0 across, 1 down.
    const Color end = style.gradient < 0 ? style.fill : style.fillEnd;
    Rounded(area, {Multiplied(style.fill, tint), Multiplied(end, tint), std::max(style.gradient, 0)}, style.radius, 0);
    // Comes after the fill, so that the border lies on top of it.
    Frame(area, Multiplied(style.border, tint), style.radius, style.borderWidth);
}

// Draws a box whose corners come from the atlas; a border of 0 makes it solid.
void Painter::Rounded(Area area, Shading shading, float radius, float border) {
    const Area box = Snapped(mapping(area));
    if (IsEmpty(box) || (shading.from.a == 0 && shading.to.a == 0)) return;
    const Vector2 half = SizeOf(box) * 0.5f;
    // Rounds the radius, but never past half the box. Radius 8 at scale 1.5 gives 12; in a box 20
    // pixels high it becomes 10.
    const int pixelRadius = RoundToInt(std::floor(std::min({radius * mapping.scale + 0.5f, half.x, half.y})));
    const Atlas::Piece piece = atlas.Corners(pixelRadius, border > 0 ? PieceSize(border * mapping.scale) : 0);
    if (piece.size.x == 0) return;

    // Nine slices: the corners keep their pixels, and the piece's middle texel fills what lies between them.
    const Vector2 corner = glm::min(glm::floor(piece.size * 0.5f), half);
    const Vector2 cornerUv = corner / piece.size * SizeOf(piece.uv);
    const Vector2 middle = CenterOf(piece.uv);
    const std::array<Vector2, 4> stops{box.min, box.min + corner, box.max - corner, box.max};
    const std::array<Area, 3> uvs{
        {{piece.uv.min, piece.uv.min + cornerUv}, {middle, middle}, {piece.uv.max - cornerUv, piece.uv.max}}};
    // The colour follows from the vertex's place in the whole box, so a gradient runs on across
    // the slices without a step.
    const auto vertex = [&](float x, float y, float u, float v) {
        const Vector2 position{x, y};
        const float t = InverseLerp(box.min[shading.axis], box.max[shading.axis], position[shading.axis]);
        return DrawList::Vertex{position, {u, v}, Pack(Lerp(shading.from, shading.to, t))};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Area slice{{stops[column].x, stops[row].y}, {stops[column + 1].x, stops[row + 1].y}};
            // Slices between the corners are empty when the corners already fill the box. The
            // middle of a frame has no coverage, so its quad is left out.
            if (IsEmpty(slice) || (border > 0 && row == 1 && column == 1)) continue;
            const Area uv{{uvs[column].min.x, uvs[row].min.y}, {uvs[column].max.x, uvs[row].max.y}};
            list.AddQuad(&atlas.GetTexture(), {vertex(slice.min.x, slice.min.y, uv.min.x, uv.min.y),
                                               vertex(slice.max.x, slice.min.y, uv.max.x, uv.min.y),
                                               vertex(slice.max.x, slice.max.y, uv.max.x, uv.max.y),
                                               vertex(slice.min.x, slice.max.y, uv.min.x, uv.max.y)});
        }
    }
}

void Painter::Quad(const Texture& texture, Area pixels, Area uv, Color color, float degrees) {
    const std::uint32_t packed = Pack(color);
    DrawList::Vertex corners[4]{{pixels.min, uv.min, packed},
                                {{pixels.max.x, pixels.min.y}, {uv.max.x, uv.min.y}, packed},
                                {pixels.max, uv.max, packed},
                                {{pixels.min.x, pixels.max.y}, {uv.min.x, uv.max.y}, packed}};
    if (degrees != 0) {
        // The two axes of the turned quad. As y runs downwards, 90 degrees gives right (0, 1) and
        // down (-1, 0), which moves the top left corner to the top right.
        const Vector2 right{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
        for (DrawList::Vertex& corner : corners) {
            const Vector2 arm = corner.position - CenterOf(pixels);
            corner.position = CenterOf(pixels) + right * arm.x + Vector2(-right.y, right.x) * arm.y;
        }
    }
    list.AddQuad(&texture, corners);
}

void Painter::Picture(Area area, const Texture& texture, Color color, float degrees, Area uv) {
    Quad(texture, Snapped(mapping(area)), uv, color, degrees);
}

void Painter::Silhouette(Area area, const Texture& picture, Color color) {
    const Area box = Snapped(mapping(area));
    // Beyond 512 pixels the piece stops growing and is stretched over the box.
    const Atlas::Piece piece = atlas.Silhouette(picture, PieceSize(SizeOf(box).x), PieceSize(SizeOf(box).y));
    if (piece.size.x > 0) Quad(atlas.GetTexture(), box, piece.uv, color, 0);
}

void Painter::Symbol(Area area, const Icon& icon, Color color, float degrees) {
    const Area box = mapping(area);
    const Atlas::Piece piece = atlas.Symbol(icon, PieceSize(std::min(SizeOf(box).x, SizeOf(box).y)));
    // Rounds the corner after centring, so that one texel falls on one pixel while the icon is not
    // turned.
    const Vector2 corner = glm::round(CenterOf(box) - piece.size * 0.5f);
    Quad(atlas.GetTexture(), {corner, corner + piece.size}, piece.uv, color, degrees);
}

void Painter::Words(Area area, const TextLayout& text, Align horizontal, Align vertical, Color color, Color outline) {
    area.min.y += Lead(vertical, SizeOf(area).y - text.Size().y);
    // The outline goes first, so the text covers its inner part. It is the text itself, drawn five
    // times with small shifts.
    if (outline.a > 0) {
        const float thickness = std::max(1.0f, std::floor(mapping.scale));
        // The copies overlap, so each gets a share: an alpha of 1 becomes 0.4.
        outline.a /= kOutlineOverlap;
        for (const Vector2& nudge : kOutlineNudges) Glyphs(area, text, horizontal, outline, false, nudge * thickness);
    }
    Glyphs(area, text, horizontal, color, true, {});
}

void Painter::Glyphs(Area area, const TextLayout& text, Align horizontal, Color color, bool useMarkupColors,
                     Vector2 nudge) {
    const Font& font = text.GetFont();
    const int pixelsPerEm = PieceSize(font.size * mapping.scale);
    // For size 20 the line height is 25, which puts the baseline 12.5 + 7 = 19.5 below the top of
    // the line.
    Vector2 start{0, area.min.y + text.LineHeight() / 2 + font.size * kBaseline};
    for (const TextLayout::Line& line : text.Lines()) {
        start.x = area.min.x + Lead(horizontal, SizeOf(area).x - line.width);
        // The nudge is added after mapping and rounding because it is in pixels, not canvas units.
        const Vector2 origin = glm::round(mapping(start)) + nudge;
        for (std::size_t i = line.first; i < line.end; ++i) {
            const TextLayout::Glyph& glyph = text.Glyphs()[i];
            // The position in thirds of a pixel. At scale 1, x 10.4 gives 31 steps: 10 whole
            // pixels and phase 1. The phase is drawn into the piece, so the corner below moves by
            // whole pixels only.
            const int steps = RoundToInt(glyph.x * mapping.scale * Atlas::kGlyphPhases);
            const Atlas::Piece piece =
                atlas.Glyph(font.face, glyph.character, pixelsPerEm, steps % Atlas::kGlyphPhases);
            if (piece.size.x == 0) continue;
            const Vector2 corner = origin + Vector2(steps / Atlas::kGlyphPhases, 0) + piece.offset;
            const Color ink = useMarkupColors ? glyph.color.value_or(color) : color;
            Quad(atlas.GetTexture(), {corner, corner + piece.size}, piece.uv, ink, 0);
        }
        start.y += text.LineHeight();
    }
}

}  // namespace Torvane::Engine
