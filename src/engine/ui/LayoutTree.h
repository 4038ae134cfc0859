#pragma once

#include "engine/ui/Layout.h"

namespace Torvane::Engine {

class Canvas;
class ScrollView;

/// The active rectangles of the canvases, flattened in painting order. It points into the scene, so it is built anew
/// for every use, in memory that it keeps.
class LayoutTree {
public:
    void Build(std::span<const Ref<Canvas>> canvases, Vector2 screenSize);
    void Paint(Painter& painter) const;
    /// Frontmost first.
    std::vector<Ref<GameObject>> HitTest(Vector2 pixel) const;

private:
    struct Node : LayoutBox {
        std::size_t end = 0;  ///< One past its last descendant.
        std::size_t firstElement = 0;
        std::size_t endElement = 0;
        Layout* layout = nullptr;
        ScrollView* scroll = nullptr;
        Insets padding;
        Vector2 content{};  ///< What its children and elements want, without padding.
        CanvasMapping mapping;
        Area clip;
        float opacity = 1;
        bool inWorld = false;
    };

    void AddWorldCanvas(const Canvas& canvas, Vector2 screenSize, float screenScale);
    /// Lays out the tree of `root` in `room`.
    void AddTree(GameObject& root, Area room, CanvasMapping mapping, Vector2 screenSize);
    void Collect(GameObject& object);
    void CollectElements(Node& node, const GameObject& object);
    void Measure(std::size_t index, int axis);
    void Arrange(std::size_t index, int axis);
    void PassDown(std::size_t index);
    /// The children that are not floating.
    Layout::Boxes Flow(std::size_t index);
    std::span<Element* const> ElementsOf(const Node& node) const;

    std::vector<Node> nodes;
    std::vector<Element*> elements;
    std::vector<LayoutBox*> flow;
};

}  // namespace Torvane::Engine
