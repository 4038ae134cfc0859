#pragma once

#include "engine/graphics/DrawList.h"

namespace Torvane::Engine {

/// The interface counts from the top left corner, y down. As an index, 0 is the horizontal axis and 1 the vertical.
using Area = DrawList::Area;

/// Distances inwards from the edges of an area. Authored as one number, as [horizontal, vertical] or as
/// [left, top, right, bottom].
struct Insets {
    Vector2 before{};  ///< Left and top.
    Vector2 after{};   ///< Right and bottom.

    Vector2 Total() const { return before + after; }
    Insets operator+(Insets other) const { return {before + other.before, after + other.after}; }
};

enum class Align { Start, Center, End, Stretch };

inline Vector2 SizeOf(Area area) { return area.max - area.min; }
inline Vector2 CenterOf(Area area) { return (area.min + area.max) * 0.5f; }
inline Area Around(Vector2 center, Vector2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
inline Area Shrunk(Area area, Insets insets) { return {area.min + insets.before, area.max - insets.after}; }
inline Area Intersection(Area a, Area b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }
inline bool IsEmpty(Area area) { return area.max.x <= area.min.x || area.max.y <= area.min.y; }
inline bool Contains(Area area, Vector2 point) {
    return point.x >= area.min.x && point.y >= area.min.y && point.x < area.max.x && point.y < area.max.y;
}

/// The part of `spare` room that goes before the thing aligned.
constexpr float Lead(Align align, float spare) {
    return align == Align::Start ? 0 : align == Align::End ? spare : spare / 2;
}

/// Carries canvas units to window pixels.
struct CanvasMapping {
    Vector2 origin{};
    float scale = 1;

    Vector2 operator()(Vector2 point) const { return origin + point * scale; }
    Area operator()(Area area) const { return {(*this)(area.min), (*this)(area.max)}; }
    /// This mapping with everything enlarged by `factor` about `pivot`, a point in canvas units.
    CanvasMapping Scaled(float factor, Vector2 pivot) const {
        return {(*this)(pivot)-pivot * scale * factor, scale * factor};
    }
};

}  // namespace Torvane::Engine
