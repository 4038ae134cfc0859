#pragma once

#include <span>

#include "engine/ui/Element.h"

namespace Torvane::Engine {

/// One rectangle while its canvas is laid out. Widths are settled first, then heights, which may depend on them.
struct LayoutBox {
    /// What it wants, margins included.
    float Extent(int axis) const { return preferred[axis] + rect->margin.Total()[axis]; }
    /// Takes its place between `from` and `to` as its anchor says.
    void AnchorIn(int axis, float from, float to);
    /// Takes all that its margins leave between `from` and `to`.
    void Occupy(int axis, float from, float to);

    RectTransform* rect = nullptr;
    Vector2 preferred{};
    Area area;
};

/// Places the children of its object, other than the floating ones. Without one, each is anchored in the same room.
class Layout : public Element {
public:
    using Boxes = std::span<LayoutBox* const>;

    /// As Element::Measure.
    virtual float MeasureChildren(Boxes children, int axis, float width) const = 0;
    /// For the vertical axis, `room` has its final width.
    virtual void Arrange(Boxes children, int axis, Area room) const = 0;
};

/// Puts the children one after another. Across the list each follows its own anchor.
class ListLayout : public Layout {
public:
    static void Describe(Fields<ListLayout>& fields);

    float MeasureChildren(Boxes children, int axis, float width) const override;
    void Arrange(Boxes children, int axis, Area room) const override;
    float GetGap() const { return gap; }

protected:
    explicit ListLayout(int direction) : direction(direction) {}

private:
    int direction;
    float gap = 8;
    Align align = Align::Start;  ///< Of the whole list, when nothing grows.
};

class Row final : public ListLayout {
public:
    Row() : ListLayout(0) {}
};

class Column final : public ListLayout {
public:
    Column() : ListLayout(1) {}
};

/// Fills rows with equal cells, as many as fit or as many as `columns`, widened to use the whole width.
class GridLayout final : public Layout {
public:
    static void Describe(Fields<GridLayout>& fields);

    float MeasureChildren(Boxes children, int axis, float width) const override;
    void Arrange(Boxes children, int axis, Area room) const override;

private:
    int Columns(float width) const;

    int Rows(std::size_t count, float width) const;

    Vector2 cell{96};  ///< The least width, and the height; a height of 0 shares the room's height among the rows.
    float gap = 8;
    int columns = 0;  ///< 0 takes as many as fit.
};

}  // namespace Torvane::Engine
