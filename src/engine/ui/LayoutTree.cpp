/*
 * Flattens the shown objects of the canvases into one array, parents before children, and works
 * out the area, clip, mapping and opacity of each there. The end index of a node closes its
 * subtree, so going from end to end visits siblings. AddTree finishes the widths of a tree before
 * its heights, measuring from the leaves up and arranging from the root down; PassDown then hands
 * the results on. Paint walks the array forwards and HitTest backwards, so what is painted last is
 * hit first.
 */
#include "engine/ui/LayoutTree.h"

#include <ranges>

#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {
namespace {

constexpr float kNearestMarker = 0.1f;  ///< World units in front of the camera.

bool IsShown(const GameObject& object) { return object.IsActiveSelf() && !object.IsDoomed(); }

}  // namespace

void LayoutTree::Build(std::span<const Ref<Canvas>> canvases, Vector2 screenSize) {
    nodes.clear();
    elements.clear();
    const Vector2 ratio = screenSize / Canvas::kReferenceSize;
    // The smaller ratio lets the whole reference size fit, and the other side gains canvas units:
    // ratios of 2 and 1.5 give 1.5. A window without width or height leaves the tree empty, which
    // avoids the division by 0 below.
    const float scale = std::min(ratio.x, ratio.y);
    if (scale <= 0) return;
    for (const Ref<Canvas>& canvas : canvases) {
        if (canvas->IsDoomed()) continue;
        if (canvas->worldSpace) {
            AddWorldCanvas(*canvas, screenSize, scale);
        } else {
            AddTree(canvas->GetGameObject(), {{}, screenSize / scale}, {{}, scale}, screenSize);
        }
    }
}

void LayoutTree::AddWorldCanvas(const Canvas& canvas, Vector2 screenSize, float screenScale) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const std::size_t first = nodes.size();
    for (const auto& marker : canvas.GetGameObject().Children()) {
        const Transform& pose = marker->GetTransform();
        const Vector3 foot = camera->WorldToScreen(pose.Position());
        if (!IsShown(*marker) || foot.z < kNearestMarker) continue;
        // One world unit up as the camera sees it, so the distance from foot to head is the pixels
        // of a world unit at this depth. With 80 pixels, a worldUnit of 0.01 and a marker scale of
        // 1, a canvas unit takes 0.8 pixels.
        const Vector3 head = camera->WorldToScreen(pose.Position() + camera->GetTransform().Up());
        // Never larger than on the screen, so that a marker does not fill a scope.
        const float scale = std::min(screenScale, std::abs(head.y - foot.y) * canvas.worldUnit * pose.Scale().x);
        AddTree(*marker, Around({}, Canvas::kReferenceSize), {Vector2(foot), scale}, screenSize);
    }
    // HitTest looks at each node by itself, so the descendants of a marker need the mark too.
    for (Node& node : std::span(nodes).subspan(first)) node.inWorld = true;
}

void LayoutTree::AddTree(GameObject& root, Area room, CanvasMapping mapping, Vector2 screenSize) {
    const std::size_t first = nodes.size();
    Collect(root);
    for (const int axis : {0, 1}) {
        // Children stand after their parent, so going backwards measures them before the parent
        // adds them up. On axis 1, Measure reads the width that Arrange settled in the first pass.
        for (std::size_t i = nodes.size(); i-- > first;) Measure(i, axis);
        nodes[first].AnchorIn(axis, room.min[axis], room.max[axis]);
        for (std::size_t i = first; i < nodes.size(); ++i) Arrange(i, axis);
    }
    nodes[first].mapping = mapping;
    nodes[first].clip = {{}, screenSize};
    for (std::size_t i = first; i < nodes.size(); ++i) PassDown(i);
}

void LayoutTree::Collect(GameObject& object) {
    const std::size_t index = nodes.size();
    Node& node = nodes.emplace_back();
    node.rect = &RectTransform::Of(object);
    CollectElements(node, object);
    for (const auto& child : object.Children()) {
        if (IsShown(*child) && !child->GetComponent<Canvas>()) Collect(*child);
    }
    // The recursion may have moved the array and left `node` dangling, hence the access by index.
    nodes[index].end = nodes.size();
}

void LayoutTree::CollectElements(Node& node, const GameObject& object) {
    node.padding = node.rect->padding;
    node.opacity = node.rect->opacity;
    node.firstElement = elements.size();
    for (const auto& component : object.Components()) {
        Element* element = dynamic_cast<Element*>(component.get());
        if (!element || !element->IsEnabled() || element->IsDoomed()) continue;
        const auto own = std::span(elements).subspan(node.firstElement);
        // Keeps the node's elements sorted by depth, with equal depths in component order.
        const auto place = std::ranges::upper_bound(own, element->GetDepth(), {}, &Element::GetDepth) - own.begin();
        elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(node.firstElement) + place, element);
        node.padding = node.padding + element->Padding();
        node.opacity *= element->Opacity();
        if (auto* layout = dynamic_cast<Layout*>(element)) node.layout = layout;
        if (auto* scroll = dynamic_cast<ScrollView*>(element)) node.scroll = scroll;
    }
    node.endElement = elements.size();
}

std::span<Element* const> LayoutTree::ElementsOf(const Node& node) const {
    return std::span(elements).subspan(node.firstElement, node.endElement - node.firstElement);
}

Layout::Boxes LayoutTree::Flow(std::size_t index) {
    // The result is a view of one shared buffer and holds only until the next call of Flow.
    flow.clear();
    for (std::size_t child = index + 1; child < nodes[index].end; child = nodes[child].end) {
        if (!nodes[child].rect->floating) flow.push_back(&nodes[child]);
    }
    return flow;
}

void LayoutTree::Measure(std::size_t index, int axis) {
    Node& node = nodes[index];
    const float width = SizeOf(Shrunk(node.area, node.padding)).x;
    float content = 0;
    float least = 0;
    if (node.layout) {
        content = node.layout->MeasureChildren(Flow(index), axis, width);
    } else {
        for (const LayoutBox* child : Flow(index)) content = std::max(content, child->Extent(axis));
    }
    for (Element* element : ElementsOf(node)) {
        content = std::max(content, element->Measure(axis, width));
        if (axis == 1) least = std::max(least, element->LeastHeight());
    }
    node.content[axis] = content;
    // The least height is compared after the padding is added: a content of 30 with padding of 16
    // in all and a least height of 50 gives 50.
    const float natural = std::max(least, content + node.padding.Total()[axis]);
    node.preferred[axis] = node.rect->FixedSize(axis).value_or(std::min(natural, node.rect->maxSize[axis]));
}

void LayoutTree::Arrange(std::size_t index, int axis) {
    const Node& node = nodes[index];
    Area room = Shrunk(node.area, node.padding);
    if (node.scroll && axis == 1) room = node.scroll->ContentRoom(room, node.content.y);
    if (node.layout) node.layout->Arrange(Flow(index), axis, room);
    for (std::size_t i = index + 1; i < node.end; i = nodes[i].end) {
        if (nodes[i].rect->floating) {
            // A floating child gets the whole area, without the padding or the room of the scroll
            // view.
            nodes[i].AnchorIn(axis, node.area.min[axis], node.area.max[axis]);
        } else if (!node.layout) {
            nodes[i].AnchorIn(axis, room.min[axis], room.max[axis]);
        }
    }
}

void LayoutTree::PassDown(std::size_t index) {
    const Node& node = nodes[index];
    node.rect->area = node.area;
    node.rect->mapping = node.mapping;
    const bool clips = node.rect->clip || node.scroll;
    for (std::size_t i = index + 1; i < node.end; i = nodes[i].end) {
        Node& child = nodes[i];
        child.mapping = node.mapping.Scaled(child.rect->GetTransform().LocalScale().x, CenterOf(child.area));
        // Kept in window pixels, so that nodes with different mappings can share it, and narrowed
        // further by each clipping ancestor.
        child.clip = clips ? Intersection(node.clip, node.mapping(node.area)) : node.clip;
        // The parent's opacity is final by now, because AddTree goes forwards: 0.5 inside 0.5
        // gives 0.25.
        child.opacity *= node.opacity;
    }
}

void LayoutTree::Paint(Painter& painter) const {
    for (const Node& node : nodes) {
        // Skips this node alone, since a child may reach beyond its parent's area.
        if (IsEmpty(Intersection(node.clip, node.mapping(node.area)))) continue;
        for (Element* element : ElementsOf(node)) {
            // Set anew for each element, because the one before may have narrowed the clip, as
            // InputField::Paint does.
            painter.Place(node.mapping, node.clip, node.opacity);
            Guarded(*element, [&] { element->Paint(painter, {node.area, Shrunk(node.area, node.padding)}); });
        }
    }
}

std::vector<Ref<GameObject>> LayoutTree::HitTest(Vector2 pixel) const {
    std::vector<Ref<GameObject>> hits;
    for (const Node& node : nodes | std::views::reverse) {
        if (node.inWorld || !Contains(Intersection(node.clip, node.mapping(node.area)), pixel)) continue;
        if (std::ranges::any_of(ElementsOf(node), &Element::CatchesPointer)) hits.push_back(node.rect->GetGameObject());
    }
    return hits;
}

}  // namespace Torvane::Engine
