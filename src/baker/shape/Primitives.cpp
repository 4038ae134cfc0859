/*
 * Builds solids as lists of polygons. Many of them are a series of rings along an axis: MakeRing
 * lifts a flat section into space, Walls joins neighbouring rings with quads, and Skin closes the
 * ends. New polygons go through Add, which drops whatever has collapsed, so the builders may let
 * points coincide at a pole or a zero bevel. Closed shapes are first wound consistently and then
 * turned by FaceOutwards as a whole, while an open Lathe has no volume to go by and picks its
 * winding from the axis.
 */
#include "baker/shape/Primitives.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane::Baker::Primitives {
namespace {

constexpr float kTiny = 1e-6f;

// Twice the signed area of the triangle from the origin to a and b, positive where b lies
// anticlockwise of a. Summed over the edges of an outline, it gives twice the area of the outline.
float Wedge(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

/// Adds a polygon without its repeated corners, unless nothing is left of it.
void Add(Polygons& polygons, std::vector<Polygon::Corner> corners, Vector3 color = Vector3(1)) {
    const auto same = [](const auto& a, const auto& b) { return glm::distance(a.position, b.position) < kTiny; };
    // This merges only neighbours in the list; the line after it compares the last corner with the
    // first, which are neighbours too.
    corners.erase(std::unique(corners.begin(), corners.end(), same), corners.end());
    if (corners.size() > 1 && same(corners.front(), corners.back())) corners.pop_back();
    if (corners.size() < 3) return;
    Polygon polygon{std::move(corners), color};
    // Corners on one line enclose nothing and give a zero normal.
    if (polygon.Normal() != Vector3(0)) polygons.push_back(std::move(polygon));
}

std::vector<Polygon::Corner> Corners(std::span<const Vector3> points, int binding = -1) {
    std::vector<Polygon::Corner> corners;
    for (const Vector3& point : points) corners.push_back({point, binding});
    return corners;
}

// Leaves both ends open. The rings must have equally many points, as point i of one is joined to
// point i of the next. Where a ring has shrunk to a point, Add turns the quads into triangles.
Polygons Walls(std::span<const Ring> rings) {
    Polygons polygons;
    for (size_t r = 1; r < rings.size(); ++r) {
        const Ring& low = rings[r - 1];
        const Ring& high = rings[r];
        for (size_t i = 0; i < low.points.size(); ++i) {
            const size_t next = (i + 1) % low.points.size();
            Add(polygons,
                {{low.points[i], low.binding},
                 {low.points[next], low.binding},
                 {high.points[next], high.binding},
                 {high.points[i], high.binding}},
                low.color);
        }
    }
    return polygons;
}

/// Turns a closed, consistently wound surface inside out if it encloses a negative volume.
void FaceOutwards(Polygons& polygons) {
    if (polygons.empty()) return;
    // Measuring from a point on the shape keeps the numbers small when it lies far from the
    // origin. For a closed surface the choice of point does not change the volume.
    const Vector3 origin = polygons.front().Center();
    float volume = 0;
    for (const Polygon& polygon : polygons) {
        const auto at = [&](size_t i) { return polygon.corners[i].position - origin; };
        // Each term is six times the volume of a tetrahedron, but only the sign of the sum
        // matters.
        for (size_t i = 2; i < polygon.corners.size(); ++i) volume += glm::dot(at(0), glm::cross(at(i - 1), at(i)));
    }
    if (volume < 0) std::ranges::for_each(polygons, Flip);
}

Ring MakeRing(std::span<const Vector2> section, float scale, float along, Axis axis) {
    Ring ring;
    for (const Vector2& point : section) ring.points.push_back(Lift(point * scale, along, axis));
    return ring;
}

/// Moves every edge of an anticlockwise outline inwards.
std::vector<Vector2> Inset(std::span<const Vector2> outline, float distance) {
    constexpr float kSharpestMitre = .35f;  // Keeps the corner of a spike from shooting through the shape.
    const size_t count = outline.size();
    const auto inwards = [&](size_t edge) {
        const Vector2 direction = glm::normalize(outline[(edge + 1) % count] - outline[edge]);
        // A quarter turn anticlockwise from the edge's direction, which points into the shape only
        // if the outline is anticlockwise. Neighbouring points must differ, or there is no
        // direction to normalize.
        return Vector2(-direction.y, direction.x);
    };
    std::vector<Vector2> result;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 before = inwards((i + count - 1) % count);
        const Vector2 after = inwards(i);
        // The divisor makes both edges move by the full distance. At a right angle with inward
        // directions (1,0) and (0,1) it is 1, so a distance of .1 moves the corner by (.1,.1); on
        // a straight edge it is 2 and halves the doubled direction.
        result.push_back(outline[i] +
                         (before + after) * distance / std::max(1 + glm::dot(before, after), kSharpestMitre));
    }
    return result;
}

/// How the outline turns at b: positive where it is convex.
float Turn(Vector3 a, Vector3 b, Vector3 c, Vector3 normal) { return glm::dot(glm::cross(b - a, c - b), normal); }

/// The corner that can be cut off with the shortest new edge without covering another corner.
size_t FindEar(const std::vector<Vector3>& points, Vector3 normal) {
    const size_t count = points.size();
    // If no corner qualifies, the first is returned, so the loop in Face still loses a corner with
    // each pass.
    size_t best = 0;
    float shortest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < count; ++i) {
        const Vector3 &a = points[(i + count - 1) % count], &b = points[i], &c = points[(i + 1) % count];
        const auto covered = [&](Vector3 p) {
            // Corners are told apart by position, so another corner at the same place as a, b or c
            // does not count as covered. One that lies on an edge of the triangle does.
            return p != a && p != b && p != c && Turn(a, b, p, normal) >= 0 && Turn(b, c, p, normal) >= 0 &&
                   Turn(c, a, p, normal) >= 0;
        };
        if (Turn(a, b, c, normal) <= 0 || glm::distance(a, c) >= shortest || std::ranges::any_of(points, covered))
            continue;
        best = i;
        shortest = glm::distance(a, c);
    }
    return best;
}

/// Moves the part of the polygon that lies below the plane into `below`.
void CutOff(Polygon& polygon, int axis, float plane, Polygons& below) {
    constexpr float kOnPlane = 1e-4f;
    const auto side = [&](const Polygon::Corner& corner) {
        const float distance = corner.position[axis] - plane;
        // Gives -1 below the plane, 1 above it and 0 within kOnPlane of it, which avoids slivers
        // at corners that nearly touch the plane.
        return (distance > kOnPlane) - (distance < -kOnPlane);
    };
    if (std::ranges::none_of(polygon.corners, [&](const auto& corner) { return side(corner) < 0; }) ||
        std::ranges::none_of(polygon.corners, [&](const auto& corner) { return side(corner) > 0; }))
        return;
    std::vector<Polygon::Corner> low, high;
    for (size_t i = 0; i < polygon.corners.size(); ++i) {
        const Polygon::Corner& from = polygon.corners[i];
        const Polygon::Corner& to = polygon.corners[(i + 1) % polygon.corners.size()];
        // A corner on the plane goes to both halves, so no cut has to be added there.
        if (side(from) <= 0) low.push_back(from);
        if (side(from) >= 0) high.push_back(from);
        if (side(from) * side(to) >= 0) continue;
        const float share = (plane - from.position[axis]) / (to.position[axis] - from.position[axis]);
        // A binding cannot be blended, so the cut takes that of the nearer end: from 0 to 4 with
        // the plane at 1, the share is .25 and `from` decides.
        Polygon::Corner cut{glm::mix(from.position, to.position, share), (share < .5f ? from : to).binding};
        // Set exactly, because rounding in the mix could leave a gap between pieces that share the
        // plane.
        cut.position[axis] = plane;
        low.push_back(cut);
        high.push_back(cut);
    }
    // The lower piece is a new polygon that takes over only corners and colour. Whatever else a
    // caller sets on its polygons has to be set after the cutting.
    Add(below, std::move(low), polygon.color);
    polygon.corners = std::move(high);
}

}  // namespace

Axis ParseAxis(std::string_view name) {
    if (name != "x" && name != "y" && name != "z") Fail("an axis is \"x\", \"y\" or \"z\", not \"{}\"", name);
    // Relies on the enum listing X, Y and Z in that order from 0.
    return static_cast<Axis>(name.front() - 'x');
}

// The order of components makes X and Y a reflection and Z not, so an anticlockwise section
// changes its sense of turning on the first two axes.
Vector3 Lift(Vector2 across, float along, Axis axis) {
    if (axis == Axis::X) return {along, across.y, across.x};
    return axis == Axis::Y ? Vector3(across.x, along, across.y) : Vector3(across, along);
}

std::vector<Vector2> Circle(int sides) {
    if (sides < 3) Fail("a shape needs at least 3 sides");
    std::vector<Vector2> points;
    for (int i = 0; i < sides; ++i) {
        // The half step puts the first and last points level with each other on either side of -y:
        // 4 sides start at 45 degrees and end at 315. The points run anticlockwise.
        const float angle = 2 * kPi * (static_cast<float>(i) + .5f) / static_cast<float>(sides);
        points.emplace_back(std::sin(angle), -std::cos(angle));
    }
    return points;
}

std::vector<Vector2> CutSquare(float cut) {
    // A cut of .25 puts the points at .75 along each half side. A cut of 0 leaves four pairs of
    // equal points, which Add merges later.
    const float k = 1 - cut;
    return {{k, -1}, {1, -k}, {1, k}, {k, 1}, {-k, 1}, {-1, k}, {-1, -k}, {-k, -1}};
}

void Flip(Polygon& polygon) { std::ranges::reverse(polygon.corners); }

Polygons Skin(std::span<const Ring> rings) {
    if (rings.size() < 2) Fail("a skin needs at least two rings");
    Polygons polygons = Walls(rings);
    auto start = Corners(rings.front().points, rings.front().binding);
    // The first ring is reversed because the walls already run along its edges in the forward
    // direction. Without this the surface would not be wound consistently and the volume in
    // FaceOutwards would mean nothing.
    std::ranges::reverse(start);
    Add(polygons, std::move(start), rings.front().color);
    Add(polygons, Corners(rings.back().points, rings.back().binding), rings.back().color);
    FaceOutwards(polygons);
    return polygons;
}

Polygons Box(Vector3 size, float bevel) {
    const Vector3 half = glm::abs(size) / 2.f;
    // A larger bevel would turn the smallest side inside out.
    const float b = std::min({bevel, half.x, half.y, half.z});
    const float x = half.x - b, z = half.z - b;
    const auto ring = [&](float grow, float y) {
        const std::vector<Vector2> section{{x, -z - grow}, {x + grow, -z}, {x + grow, z},   {x, z + grow},
                                           {-x, z + grow}, {-x - grow, z}, {-x - grow, -z}, {-x, -z - grow}};
        return MakeRing(section, 1, y, Axis::Y);
    };
    // With a size of 2 and a bevel of .1, the rings at heights -1 and 1 reach out to .9, and those
    // at -.9 and .9 reach out to 1. Without a bevel the rings coincide in pairs, and the walls
    // between them vanish in Add.
    return Skin(std::vector{ring(0, -half.y), ring(b, b - half.y), ring(b, half.y - b), ring(0, half.y)});
}

Polygons Lathe(std::vector<Vector2> profile, int sides, Axis axis, bool closed) {
    if (profile.size() < 2) Fail("a lathe needs at least two points");
    const std::vector<Vector2> circle = Circle(sides);
    std::vector<Ring> rings;
    rings.reserve(profile.size());
    for (const Vector2& point : profile) rings.push_back(MakeRing(circle, point.x, point.y, axis));
    // A profile that ends where it starts, such as that of a torus, closes itself and gets no end
    // caps.
    if (closed && profile.front() != profile.back()) return Skin(rings);
    Polygons polygons = Walls(rings);
    if (profile.front() == profile.back()) {
        FaceOutwards(polygons);
    } else if (axis != Axis::Z) {  // Lifting to the other two axes is a reflection.
        std::ranges::for_each(polygons, Flip);
    }
    return polygons;
}

Polygons Sphere(Vector3 radius, int sides, float roughness, Engine::RandomSource& random) {
    // Gives 4 bands for 8 sides, and never fewer than 3.
    const int bands = std::max(3, (sides + 1) / 2);
    const std::vector<Vector2> circle = Circle(sides);
    std::vector<Ring> rings;
    for (int band = 0; band <= bands; ++band) {
        const float angle = kPi * static_cast<float>(band) / static_cast<float>(bands);
        const bool pole = band == 0 || band == bands;
        Ring& ring = rings.emplace_back(MakeRing(circle, pole ? 0 : std::sin(angle), -std::cos(angle), Axis::Y));
        for (Vector3& point : ring.points) {
            if (pole) {
                // The points of a pole coincide and must move together, or the pole would open
                // into a ring.
                point.y *= 1 - roughness / 4;
            } else if (roughness > 0) {
                // Added before the scaling by the radius, so the dents grow with the sphere. A
                // smooth sphere draws no random numbers.
                for (int i = 0; i < 3; ++i) point[i] += random.Range(-.3f, .3f) * roughness;
            }
            point *= radius;
        }
    }
    Polygons polygons = Skin(rings);
    // Moved corners no longer leave the quads flat, so a rough sphere is cut into triangles, each
    // with a normal of its own.
    if (roughness <= 0) return polygons;
    Polygons facets;
    for (const Polygon& polygon : polygons) {
        const auto& c = polygon.corners;
        for (size_t i = 2; i < c.size(); ++i) Add(facets, {c[0], c[i - 1], c[i]});
    }
    return facets;
}

Polygons Extrusion(std::vector<Vector2> outline, float depth, float bevel, Axis axis) {
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    if (outline.size() < 3) Fail("an outline needs at least three points");
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) area += Wedge(outline[i], outline[(i + 1) % outline.size()]);
    // Inset needs the outline anticlockwise.
    if (area < 0) std::ranges::reverse(outline);

    const float half = depth / 2;
    bevel = std::min(bevel, half);
    const std::vector<Vector2> cap = Inset(outline, bevel);
    std::vector rings{MakeRing(cap, 1, -half, axis), MakeRing(outline, 1, bevel - half, axis),
                      MakeRing(outline, 1, half - bevel, axis), MakeRing(cap, 1, half, axis)};
    Polygons polygons = Walls(rings);
    // Done only after Walls has used the rings, to give the first cap the opposite winding. Face
    // makes the caps instead of Skin because the outline need not be convex.
    std::ranges::reverse(rings.front().points);
    for (const Ring* end : {&rings.front(), &rings.back()})
        std::ranges::move(Face(end->points), std::back_inserter(polygons));
    FaceOutwards(polygons);
    return polygons;
}

Polygons Rod(std::span<const Vector3> path, float startRadius, float endRadius, int sides) {
    if (path.size() < 2 || std::ranges::adjacent_find(path) != path.end())
        Fail("a rod needs at least two points, each apart from the next");
    const size_t last = path.size() - 1;
    const auto direction = [&](size_t i) { return glm::normalize(path[i + 1] - path[i]); };
    const std::vector<Vector2> circle = Circle(sides);
    // Any direction not parallel to the rod will do, so a nearly vertical start uses z instead of
    // y.
    Vector3 up = std::abs(direction(0).y) > .99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    std::vector<Ring> rings;
    for (size_t i = 0; i <= last; ++i) {
        // A bend gets the mean direction of the segments on either side. At the two ends both
        // terms are the same segment.
        const Vector3 forward = glm::normalize(direction(i == 0 ? 0 : i - 1) + direction(std::min(i, last - 1)));
        const Vector3 right = glm::normalize(glm::cross(up, forward));
        // Handed on to the next ring, which turns the frame gradually along the path and keeps the
        // walls from twisting.
        up = glm::cross(forward, right);
        // Tapers by the number of the point, not by length: with radii of .2 and .1, the middle
        // one of three points gets .15.
        const float radius = glm::mix(startRadius, endRadius, static_cast<float>(i) / static_cast<float>(last));
        Ring& ring = rings.emplace_back();
        for (const Vector2& point : circle) ring.points.push_back(path[i] + (right * point.x + up * point.y) * radius);
    }
    return Skin(rings);
}

Polygons Face(std::span<const Vector3> points) {
    if (points.size() < 3) Fail("a face needs at least three points");
    const Vector3 normal = Polygon{Corners(points)}.Normal();
    std::vector<Vector3> rest(points.begin(), points.end());
    const auto at = [&](size_t i) { return rest[i % rest.size()]; };
    const auto isConvex = [&] {
        for (size_t i = 0; i < rest.size(); ++i) {
            // The tolerance keeps corners on a straight line from counting as dents through
            // rounding.
            if (Turn(at(i), at(i + 1), at(i + 2), normal) < -kTiny * kTiny) return false;
        }
        return true;
    };
    Polygons polygons;
    // An L of six points loses two triangles and ends as a convex quad.
    while (rest.size() > 3 && !isConvex()) {
        const size_t ear = FindEar(rest, normal);
        Add(polygons, {{at(ear + rest.size() - 1)}, {at(ear)}, {at(ear + 1)}});
        rest.erase(rest.begin() + static_cast<ptrdiff_t>(ear));
    }
    Add(polygons, Corners(rest));
    return polygons;
}

Polygons Subdivide(Polygons polygons, Vector3 cell) {
    for (int axis = 0; axis < 3; ++axis) {
        float low = std::numeric_limits<float>::max(), high = -low;
        for (const Polygon& polygon : polygons) {
            for (const Polygon::Corner& corner : polygon.corners) {
                low = std::min(low, corner.position[axis]);
                high = std::max(high, corner.position[axis]);
            }
        }
        // A length of 2.6 with cells of 1 gives 3 cells of about .87, and anything shorter than
        // 1.5 cells stays uncut. Without polygons the count is negative and nothing is cut.
        const float cells = std::round((high - low) / cell[axis]);
        Polygons pieces;
        for (Polygon& polygon : polygons) {
            // The planes must rise, since CutOff leaves the part above the plane in `polygon` for
            // the next cut.
            for (float i = 1; i < cells; ++i) CutOff(polygon, axis, glm::mix(low, high, i / cells), pieces);
            pieces.push_back(std::move(polygon));
        }
        polygons = std::move(pieces);
    }
    return polygons;
}

}  // namespace Torvane::Baker::Primitives
