/*
 * Settles sizes and positions along one axis at a time, 0 for x and 1 for y. MeasureChildren tells
 * how much room the children want; Arrange then places each by AnchorIn, which follows its anchor,
 * or by Occupy, which fills the stretch it is given. Extents include the margins, so both of these
 * take the margins off again.
 */
#include "engine/ui/Layout.h"

namespace Torvane::Engine {
namespace {

/// The length of `count` things of `size` with gaps between them.
float Run(std::size_t count, float size, float gap) {
    // Three things of 10 with gaps of 2 take 3 * 12 - 2 = 34. A size of 0 gives the gaps alone.
    return count == 0 ? 0 : static_cast<float>(count) * (size + gap) - gap;
}

}  // namespace

void LayoutBox::AnchorIn(int axis, float from, float to) {
    const float room = std::max(0.0f, to - from - rect->margin.Total()[axis]);
    const Align align = rect->anchor.axes[axis];
    // The room and maxSize cap even a stretched box, but a fixed size on the next line overrides
    // both and may overflow the room.
    const float flexible = std::min({align == Align::Stretch ? room : preferred[axis], room, rect->maxSize[axis]});
    const float size = rect->FixedSize(axis).value_or(flexible);
    area.min[axis] = from + rect->margin.before[axis] + Lead(align, room - size) + rect->offset[axis];
    area.max[axis] = area.min[axis] + size;
}

void LayoutBox::Occupy(int axis, float from, float to) {
    area.min[axis] = from + rect->margin.before[axis] + rect->offset[axis];
    area.max[axis] = std::max(area.min[axis], to - rect->margin.after[axis] + rect->offset[axis]);
}

void ListLayout::Describe(Fields<ListLayout>& fields) {
    fields("gap", &ListLayout::gap);
    fields("align", &ListLayout::align);
}

float ListLayout::MeasureChildren(Boxes children, int axis, float) const {
    float total = axis == direction ? Run(children.size(), 0, gap) : 0;
    for (const LayoutBox* child : children) {
        total = axis == direction ? total + child->Extent(axis) : std::max(total, child->Extent(axis));
    }
    return total;
}

void ListLayout::Arrange(Boxes children, int axis, Area room) const {
    if (axis != direction) {
        for (LayoutBox* child : children) child->AnchorIn(axis, room.min[axis], room.max[axis]);
        return;
    }
    // A row that is too short takes the difference from children that are as wide as their text, which then adapts.
    const auto givesWay = [axis](const LayoutBox& child) { return axis == 0 && !child.rect->width; };
    float spare = SizeOf(room)[axis] - Run(children.size(), 0, gap);
    float shares = 0;
    float yielding = 0;
    for (const LayoutBox* child : children) {
        shares += child->rect->grow;
        if (child->rect->grow > 0) continue;
        spare -= child->Extent(axis);
        if (givesWay(*child)) yielding += child->Extent(axis);
    }
    // In a room of 200 with a gap of 10, a fixed child of 90 and a text of 150 leave spare at -50.
    // Squeeze is then 1 - 50 / 150, the text gets 100 and spare returns to 0.
    const float squeeze = spare < 0 && yielding > 0 ? Clamp01(1 + spare / yielding) : 1;
    spare += yielding * (1 - squeeze);

    float position = room.min[axis] + (shares > 0 ? 0 : Lead(align, spare));
    for (LayoutBox* child : children) {
        // Growing children split what is left by weight, whatever size they prefer: with 80 to
        // spare, a grow of 1 and one of 3 get 20 and 60.
        const float size = child->rect->grow > 0 ? std::max(0.0f, spare) * child->rect->grow / shares
                                                 : child->Extent(axis) * (givesWay(*child) ? squeeze : 1);
        child->Occupy(axis, position, position + size);
        position += size + gap;
    }
}

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields("cell", &GridLayout::cell);
    fields("gap", &GridLayout::gap);
    fields("columns", &GridLayout::columns);
}

int GridLayout::Columns(float width) const {
    if (columns > 0) return columns;
    // The last column needs no gap after it, hence the added one: cells of 96 with gaps of 8 fit 4
    // times into 408, as 416 / 104.
    return std::max(1, static_cast<int>((width + gap) / (cell.x + gap)));
}

int GridLayout::Rows(std::size_t count, float width) const {
    const std::size_t perRow = Columns(width);
    // Rounds up: 7 children at 3 a row give (7 + 2) / 3 = 3 rows.
    return static_cast<int>((count + perRow - 1) / perRow);
}

float GridLayout::MeasureChildren(Boxes children, int axis, float width) const {
    if (axis == 0)
        return Run(columns > 0 ? std::min<std::size_t>(children.size(), columns) : children.size(), cell.x, gap);
    return Run(Rows(children.size(), width), cell.y, gap);
}

void GridLayout::Arrange(Boxes children, int axis, Area room) const {
    const int perRow = Columns(SizeOf(room).x);
    const int rows = std::max(1, Rows(children.size(), SizeOf(room).x));
    const float rowPitch = cell.y > 0 ? cell.y + gap : (SizeOf(room).y + gap) / static_cast<float>(rows);
    // With 3 columns, a gap of 8 and a width of 400, the pitch is 408 / 3 = 136 and each cell is
    // 128 wide.
    const float pitch = axis == 0 ? (SizeOf(room).x + gap) / static_cast<float>(perRow) : rowPitch;
    int index = 0;
    for (LayoutBox* child : children) {
        const float from = room.min[axis] + pitch * static_cast<float>(axis == 0 ? index % perRow : index / perRow);
        child->AnchorIn(axis, from, from + pitch - gap);
        ++index;
    }
}

}  // namespace Torvane::Engine
