#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "baker/shape/Sketch.h"
#include "engine/base/RandomSource.h"

/// The geometry of the shape language's solids, in their own space. Colours and materials are the caller's.
namespace Torvane::Baker::Primitives {

enum class Axis { X, Y, Z };

Axis ParseAxis(std::string_view name);

/// Places a point of a cross-section at `along` on the axis. Its components are z,y for X; x,z for Y; x,y for Z.
Vector3 Lift(Vector2 across, float along, Axis axis);

/// One cross-section of a skin.
struct Ring {
    std::vector<Vector3> points;
    int binding = -1;
    Vector3 color{1};  ///< Of the stretch up to the next ring.
};

/// A regular polygon of circumradius 1 with a flat side towards -y.
std::vector<Vector2> Circle(int sides);
/// The square -1..1 with the share `cut` of each half side cut off at the corners.
std::vector<Vector2> CutSquare(float cut);

/// Joins convex rings of equally many points and closes the ends. Faces outwards whichever way the rings run.
Polygons Skin(std::span<const Ring> rings);
Polygons Box(Vector3 size, float bevel);
/// Turns a profile of radius and height, listed upwards along the outside, about the axis.
Polygons Lathe(std::vector<Vector2> profile, int sides, Axis axis, bool closed);
Polygons Sphere(Vector3 radius, int sides, float roughness, Engine::RandomSource& random);
Polygons Extrusion(std::vector<Vector2> outline, float depth, float bevel, Axis axis);
Polygons Rod(std::span<const Vector3> path, float startRadius, float endRadius, int sides);
/// A flat outline, split into convex pieces where it is not convex.
Polygons Face(std::span<const Vector3> points);
/// Block letters centred in the x,y plane and facing -z.
Polygons Stencil(std::string_view text, float height);

void Flip(Polygon& polygon);
/// Cuts a shape into a lattice of cells of about the size `cell`, so that its corners can hold baked light.
/// Neighbouring faces are cut by the same planes, which leaves no cracks between them.
Polygons Subdivide(Polygons polygons, Vector3 cell);

}  // namespace Torvane::Baker::Primitives
