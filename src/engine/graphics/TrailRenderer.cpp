/*
 * Keeps a queue of past positions, oldest first, and draws a streak between each two neighbours.
 * Advance ages, adds and drops points, while Submit only reads them. Disabling clears the queue,
 * so a trail enabled elsewhere does not stretch back to its old place.
 */
#include "engine/graphics/TrailRenderer.h"

#include "engine/graphics/RenderQueue.h"

namespace Torvane::Engine {
namespace {

/// A trail keeps this width on the screen however far it is, or a tracer would vanish after a few metres.
constexpr float kLeastPixels = 3;

}  // namespace

void TrailRenderer::Describe(Fields<TrailRenderer>& fields) {
    fields("time", &TrailRenderer::time);
    fields("width", &TrailRenderer::width);
    fields("color", &TrailRenderer::color);
    fields("glow", &TrailRenderer::glow);
}

void TrailRenderer::OnDisable() {
    Drawable::OnDisable();
    Clear();
}

void TrailRenderer::Advance(float seconds) {
    for (Point& point : points) point.age += seconds;
    const Vector3 position = GetTransform().Position();
    // An object at rest adds no point, as a streak between two equal positions would have no
    // direction.
    if (points.empty() || points.back().position != position) AddPosition(position);
    // One point that is too old stays, as the tail's faded end.
    while (points.size() > 1 && points[1].age >= time) points.pop_front();
}

void TrailRenderer::Submit(RenderQueue& queue) {
    if (queue.GetPass() == RenderQueue::Pass::Shadow) return;
    const View& view = queue.GetView();
    const DrawList::Area area = SpriteArea(SpriteShape::Streak);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point &tail = points[i - 1], &head = points[i];
        const auto corner = [&](const Point& point, float side) {
            const Vector3 fromEye = point.position - view.position;
            // At right angles to both the streak and the line of sight, so the flat sprite turns
            // its face to the eye.
            const Vector3 across = Normalized(Cross(head.position - tail.position, fromEye));
            // At a distance of 100 and a focal length of 1000, 3 pixels take a width of 0.3, and a
            // thinner trail is widened to that. Each end is measured by its own distance.
            const float shown = std::max(width, kLeastPixels * Length(fromEye) / view.focalLength);
            return RenderQueue::SpriteVertex{point.position + across * (shown * (side - 0.5f)),
                                             glm::mix(area.min, area.max, Vector2(side, 0.5f)),
                                             PackColor(color.Evaluate(point.age / time)), glow};
        };
        // The corners go round the quad: up one side from tail to head and back down the other.
        queue.AddSprite({corner(tail, 0), corner(head, 0), corner(head, 1), corner(tail, 1)});
    }
}

}  // namespace Torvane::Engine
