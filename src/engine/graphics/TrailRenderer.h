#pragma once

#include <deque>

#include "engine/graphics/Drawable.h"

namespace Torvane::Engine {

/// A ribbon along the way that its object has lately come.
class TrailRenderer final : public Drawable {
public:
    static void Describe(Fields<TrailRenderer>& fields);

    void OnDisable() override;
    void Advance(float seconds) override;
    void Submit(RenderQueue& queue) override;

    /// Forgets the way so far, as after a jump to another place.
    void Clear() { points.clear(); }
    /// Takes the way through a place where the object was between two frames.
    void AddPosition(Vector3 position) { points.push_back({position, 0}); }

    float time = 0.2f;  ///< Seconds for which a place stays in the trail.
    float width = 0.05f;
    Gradient color{{{0, kWhite}, {1, kWhite.WithAlpha(0)}}};  ///< From the head to the tail.
    float glow = 1;                                           ///< As a particle's.

private:
    struct Point {
        Vector3 position{};
        float age;
    };

    std::deque<Point> points;  ///< The oldest first.
};

}  // namespace Torvane::Engine
