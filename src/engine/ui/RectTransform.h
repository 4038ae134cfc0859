#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace Torvane::Engine {

/// Where a rectangle sits in the room that its parent gives it. Authored as words: "left", "center" or "right", and
/// "top", "middle" or "bottom". Along an axis that is not named it stretches; "center" alone names both.
struct Anchor {
    std::array<Align, 2> axes{Align::Stretch, Align::Stretch};
};

template <>
struct FieldCodec<Anchor> {
    static void Read(Anchor& anchor, const Json& json, const FieldContext& context);
};

template <>
struct FieldCodec<Insets> {
    static void Read(Insets& insets, const Json& json, const FieldContext& context);
};

EnumNames<Align> NamesOf(Align);

/// The rectangle of an object on a canvas, in canvas units; "Rect" in content. An object without one is given one that
/// fills its room. The transform's x scale enlarges it about its centre, after layout.
class RectTransform final : public Component {
public:
    static void Describe(Fields<RectTransform>& fields);
    /// The object's own, added if it has none.
    static RectTransform& Of(GameObject& object);

    /// In window pixels, as last laid out.
    Area ScreenArea() const { return mapping(area); }
    Vector2 Size() const { return SizeOf(area); }
    /// Window pixels to a canvas unit.
    float ScaleFactor() const { return mapping.scale; }
    /// From window pixels to canvas units, counted from the top left corner of this rectangle.
    Vector2 ToLocal(Vector2 pixel) const { return (pixel - ScreenArea().min) / mapping.scale; }
    std::optional<float> FixedSize(int axis) const { return axis == 0 ? width : height; }

    Anchor anchor;
    /// Where one is not set it stretches or, if anchored, takes the size of its content.
    std::optional<float> width, height;
    Vector2 maxSize{INFINITY};
    Insets margin;
    Insets padding;    ///< Keeps children and text away from the edges.
    Vector2 offset{};  ///< Moves it from its place without moving its siblings.
    float grow = 0;    ///< Its share of the spare room of a row or column.
    float opacity = 1;
    bool floating = false;  ///< Anchored in its parent's whole rectangle, outside any row, column or grid.
    bool clip = false;      ///< Cuts off the children at its edges.

private:
    friend class LayoutTree;

    Area area;
    CanvasMapping mapping;
};

}  // namespace Torvane::Engine
