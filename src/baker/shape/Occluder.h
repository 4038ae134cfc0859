#pragma once

#include <span>
#include <vector>

#include "baker/shape/Sketch.h"

namespace Torvane::Baker {

/// Triangles in a bounding volume hierarchy, for the millions of rays that baking light casts. Safe to share between
/// threads.
class Occluder {
public:
    enum class Side { Front, Back, Either };

    /// Of the sketch's opaque polygons that cast shade.
    Occluder(const Sketch& sketch, std::span<const SketchMaterial> materials);

    /// The distance along a unit direction to the nearest triangle met from that side; `reach` if none is nearer.
    float Cast(Vector3 origin, Vector3 direction, float reach, Side side = Side::Either) const;

private:
    struct Triangle {
        Vector3 corner{}, edge1{}, edge2{};

        Vector3 Center() const { return corner + (edge1 + edge2) / 3.f; }
        float Cast(Vector3 origin, Vector3 direction, Side side) const;
    };

    /// A leaf holds `count` triangles from `first`; any other node has its two children at `first`.
    struct Node {
        Engine::Bounds bounds;
        int first = 0;
        int count = 0;
    };

    void Split(size_t index, int depth);

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;
};

}  // namespace Torvane::Baker
