#pragma once

#include <array>

#include "engine/base/Math.h"

namespace Torvane::Engine {

/// The space that a camera sees, as six planes that face inwards.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4& viewProjection);

    /// May say yes for something just outside a corner, never no for something inside.
    bool Touches(const Bounds& box) const;
    /// Whether the whole box lies inside.
    bool Contains(const Bounds& box) const;

private:
    std::array<Vector4, 6> planes{};
};

}  // namespace Torvane::Engine
