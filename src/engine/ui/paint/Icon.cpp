/*
 * Reads a vector drawing from JSON and rasterizes it through distances. Lines and arcs become
 * strokes, fills and discs become closed polygons, and arcs are flattened to points while reading.
 * Rasterize asks for the distance to the nearest shape at each pixel, and Coverage turns that into
 * soft edges.
 */
#include "engine/ui/paint/Icon.h"

#include "engine/base/Json.h"

namespace Torvane::Engine {
namespace {

constexpr float kDefaultStroke = 2;
constexpr int kArcSegments = 40;

// The list is flat: 2, 3, 4, 5 gives the points (2, 3) and (4, 5).
std::vector<Vector2> ReadPoints(const Json& numbers) {
    std::vector<Vector2> points;
    for (std::size_t i = 0; i < numbers.Items().size(); i += 2) {
        points.emplace_back(numbers.At(i).AsFloat(), numbers.At(i + 1).AsFloat());
    }
    return points;
}

// Three numbers make a whole circle; otherwise two more give the first and last angle in degrees.
// Both ends are included, so there are 41 points, 9 degrees apart on a whole circle. As y runs
// downwards, growing angles turn clockwise.
std::vector<Vector2> ReadArc(const Json& numbers) {
    const Vector2 center{numbers.At(0).AsFloat(), numbers.At(1).AsFloat()};
    const float radius = numbers.At(2).AsFloat();
    const bool whole = numbers.Items().size() == 3;
    const float from = whole ? 0 : numbers.At(3).AsFloat();
    const float to = whole ? 360 : numbers.At(4).AsFloat();
    std::vector<Vector2> points;
    for (int i = 0; i <= kArcSegments; ++i) {
        const float angle = Lerp(from, to, static_cast<float>(i) / kArcSegments) * kDegToRad;
        points.push_back(center + Vector2(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

float DistanceToSegment(Vector2 point, Vector2 a, Vector2 b) {
    const float squared = glm::dot(b - a, b - a);
    // A segment without length would divide by zero, so it is measured from its first point.
    return Distance(point, Lerp(a, b, squared > 0 ? glm::dot(point - a, b - a) / squared : 0));
}

float SignedDistanceToPolygon(Vector2 point, const std::vector<Vector2>& corners) {
    float distance = INFINITY;
    bool inside = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2& a = corners[i];
        const Vector2& b = corners[(i + 1) % corners.size()];
        distance = std::min(distance, DistanceToSegment(point, a, b));
        // Counts the edges to the right of the point; an odd count means inside. For a square from
        // 0 to 10 and the point (4, 5), only the right edge counts, and the nearest edge gives -4.
        // Comparing both ends with the same `>` counts a shared corner once and leaves out level
        // edges, which would divide by zero.
        const bool spansRow = (a.y > point.y) != (b.y > point.y);
        if (spansRow && point.x < Lerp(a.x, b.x, InverseLerp(a.y, b.y, point.y))) inside = !inside;
    }
    return inside ? -distance : distance;
}

}  // namespace

Icon::Icon(const Json& source) : strokeWidth(source["stroke"].Or(kDefaultStroke)) {
    for (const Json& line : source["lines"].Items()) strokes.push_back(ReadPoints(line));
    for (const Json& arc : source["arcs"].Items()) strokes.push_back(ReadArc(arc));
    for (const Json& fill : source["fills"].Items()) fills.push_back(ReadPoints(fill));
    for (const Json& disc : source["discs"].Items()) fills.push_back(ReadArc(disc));
}

Coverage Icon::Rasterize(int pixels) const {
    // At 48 pixels the scale is 2. Distances are scaled back to pixels because Coverage blends an
    // edge over one pixel.
    const float scale = static_cast<float>(pixels) / kGrid;
    return Coverage::FromDistance(pixels, [&](Vector2 point) { return Distance(point / scale) * scale; });
}

float Icon::Distance(Vector2 point) const {
    // The minimum joins overlapping shapes into one. An icon without shapes stays infinitely far
    // away and comes out blank.
    float distance = INFINITY;
    for (const Path& path : strokes) {
        for (std::size_t i = 1; i < path.size(); ++i) {
            distance = std::min(distance, DistanceToSegment(point, path[i - 1], path[i]) - strokeWidth / 2);
        }
    }
    for (const Path& path : fills) distance = std::min(distance, SignedDistanceToPolygon(point, path));
    return distance;
}

}  // namespace Torvane::Engine
