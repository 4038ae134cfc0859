/*
 * Adds the commands that draw shapes to an interpreter. Polygons are first built in the shape's
 * own space from the values and options of the call. From there Collide appends them as triangles
 * to the sketch's solids, while Paint and Show give them the pen's look and append them to the
 * visible polygons. Both paths apply the pen's transform themselves, so the building code must
 * leave it out. `loft` and `ring` work together through one shared OpenLoft, which holds a section
 * only while a loft is being drawn.
 */
#include <glm/matrix.hpp>
#include <memory>

#include "baker/shape/Interpreter.h"
#include "baker/shape/Primitives.h"

namespace Torvane::Baker {
namespace {

using namespace Primitives;

Axis AxisOption(Call& call, std::string_view fallback) { return ParseAxis(call.Text("axis", fallback)); }

std::vector<Vector2> Pairs(const Call& call) {
    std::vector<Vector2> pairs;
    pairs.reserve(call.values.size());
    for (const Value& value : call.values) pairs.push_back(value.Pair());
    return pairs;
}

std::vector<Vector3> Points(const Call& call) {
    std::vector<Vector3> points;
    points.reserve(call.values.size());
    for (const Value& value : call.values) points.push_back(value.Vector());
    return points;
}

// The index -1 marks corners as rigid. Shapes on the same bones share an index, because AddBinding
// looks for an equal binding first.
int BindingOf(const Pen& pen) {
    if (pen.binding.bone.empty()) return -1;
    return pen.sketch->AddBinding({pen.Sided(pen.binding.bone), pen.Sided(pen.binding.other), pen.binding.otherWeight});
}

void Transform(Polygons& polygons, const Matrix4& matrix) {
    // A negative determinant means that the matrix mirrors, as a scale of -1,1,1 does. That
    // reverses the winding, so the polygons are flipped to keep facing outwards.
    const bool reflects = Dot(Cross(Vector3(matrix[0]), Vector3(matrix[1])), Vector3(matrix[2])) < 0;
    for (Polygon& polygon : polygons) {
        for (Polygon::Corner& corner : polygon.corners) corner.position = TransformPoint(matrix, corner.position);
        if (reflects) Flip(polygon);
    }
}

// Works on a copy, because it transforms in place and the caller still needs the untransformed
// polygons for Show. A hidden pen collides all the same.
void Collide(const Pen& pen, Polygons polygons) {
    if (pen.surface.empty()) return;
    Transform(polygons, pen.transform);
    std::vector<Vector3>& triangles = pen.sketch->SolidTriangles(pen.surface);
    for (const Polygon& polygon : polygons) {
        const auto& c = polygon.corners;
        // A fan around the first corner, which relies on convex polygons: corners 0 1 2 3 give the
        // triangles 0 1 2 and 0 2 3.
        for (size_t i = 2; i < c.size(); ++i)
            triangles.insert(triangles.end(), {c[0].position, c[i - 1].position, c[i].position});
    }
}

/// Adds polygons that already have their colours and bindings.
void Show(Call& call, Polygons polygons) {
    const Pen& pen = call.pen;
    if (pen.hidden) return;
    // Comes before the transform, so the grid is measured in the shape's own units, whatever the
    // pen's scale.
    if (pen.grid.x > 0 && pen.grid.y > 0 && pen.grid.z > 0) polygons = Subdivide(std::move(polygons), pen.grid);
    Transform(polygons, pen.transform);
    for (Polygon& polygon : polygons) {
        // A vary of .1 gives factors from .9 to 1.1. The draw is made after the subdivision, so
        // the pieces of one face differ too.
        if (pen.vary > 0) polygon.color *= 1 + call.interpreter.random.Range(-pen.vary, pen.vary);
        polygon.material = pen.material;
        polygon.node = pen.node;
        polygon.castsShade = pen.castsShade;
        pen.sketch->polygons.push_back(std::move(polygon));
    }
}

void Paint(Call& call, Polygons polygons) {
    const int binding = BindingOf(call.pen);
    for (Polygon& polygon : polygons) {
        polygon.color = call.pen.color;
        for (Polygon::Corner& corner : polygon.corners) corner.binding = binding;
    }
    Show(call, std::move(polygons));
}

void Emit(Call& call, Polygons polygons) {
    Collide(call.pen, polygons);
    Paint(call, std::move(polygons));
}

/// A bevel is for the eye: the shape collides without it, in far fewer triangles.
void EmitBevelled(Call& call, const std::function<Polygons(float bevel)>& make) {
    // As `make` can run twice, it has to give the same shape each time; randomness in it would
    // part what collides from what is seen.
    if (!call.pen.surface.empty()) Collide(call.pen, make(0));
    Paint(call, make(call.Number("bevel", 0)));
}

void DrawBox(Call& call, Vector3 center, Vector3 size) {
    // Lets `span` name its two corners in any order.
    size = glm::abs(size);
    const Axis axis = AxisOption(call, "y");
    const Vector3 taper = Lift(call.Pair("taper", Vector2(1)), 1, axis);
    const Vector3 shift = Lift(call.Pair("shift", Vector2(0)), 0, axis);
    const int along = static_cast<int>(axis);
    if (size[along] == 0) Fail("the box has no length along its axis");
    EmitBevelled(call, [&](float bevel) {
        Polygons polygons = Box(size, bevel);
        for (Polygon& polygon : polygons) {
            for (Polygon::Corner& corner : polygon.corners) {
                // The share is 0 at one end of the axis and 1 at the other: with a length of 2, a
                // corner at -1 gives 0 and one at 1 gives 1. A taper of .5 thus halves the far
                // end, and the shift moves that end by its full amount.
                const float share = corner.position[along] / size[along] + .5f;
                corner.position = center + corner.position * Lerp(kOne, taper, share) + shift * share;
            }
        }
        // A taper of 0, or a size of 0 across the axis, can shrink faces to no area, for which
        // Normal returns zero.
        std::erase_if(polygons, [](const Polygon& polygon) { return polygon.Normal() == kZero; });
        return polygons;
    });
}

// The profile climbs from the lower rim to the upper one as radius and height. Radius .5, height 2
// and bevel .1 give (.4, -1), (.5, -.9), (.5, .9) and (.4, 1). With a `top` of 0 it is a cone,
// whose last radius is held at 0.
void DrawCylinder(Call& call) {
    const float radius = call[0].Number(), half = call[1].Number() / 2, top = call.Number("top", radius);
    EmitBevelled(call, [&](float bevel) {
        return Lathe(
            {{radius - bevel, -half}, {radius, bevel - half}, {top, half - bevel}, {std::max(top - bevel, 0.f), half}},
            call.Integer("sides", 8), AxisOption(call, "y"), true);
    });
}

void DrawExtrusion(Call& call) {
    if (!call.Option("depth")) Fail("'extrude' needs a depth");
    EmitBevelled(call, [&](float bevel) {
        return Extrusion(Pairs(call), call.Number("depth", 0), bevel, AxisOption(call, "x"));
    });
}

void DrawRod(Call& call) {
    const float radius = call.Number("radius", .01f);
    Emit(call, Rod(Points(call), radius, call.Number("top", radius), call.Integer("sides", 6)));
}

void DrawFace(Call& call) {
    Polygons polygons = Face(Points(call));
    if (call.Integer("both", 0)) {
        call.pen.castsShade = false;  // Or each side would count as hiding the other.
        // The count is taken beforehand because the loop appends, and the copy is made before
        // emplace_back can move the storage.
        for (size_t i = 0, count = polygons.size(); i < count; ++i) Flip(polygons.emplace_back(Polygon(polygons[i])));
    }
    Emit(call, std::move(polygons));
}

/// The loft whose block is running, which `ring` adds to.
struct OpenLoft {
    std::vector<Vector2> section;  ///< Spans -1..1; empty outside a loft.
    Axis axis = Axis::Y;
    std::vector<Ring> rings;
};

void DrawLoft(Call& call, OpenLoft& loft) {
    loft = {call.Option("bevel") ? CutSquare(call.Number("bevel", 0)) : Circle(call.Integer("sides", 8)),
            AxisOption(call, "y")};
    Vector2 extent(0);
    for (const Vector2& point : loft.section) extent = glm::max(extent, glm::abs(point));
    // Each direction is scaled by itself, so that a ring's size is its true extent even if the
    // section reached only .87 in one of them.
    for (Vector2& point : loft.section) point /= extent;

    Pen local = call.pen;
    // The rings stay in the loft's own space, since Collide and Show apply the pen's transform
    // later; otherwise it would count twice.
    local.transform = Matrix4(1);
    call.RunBlock(local);
    Polygons polygons = Skin(loft.rings);
    // Empties the section, so that a ring after the loft is refused.
    loft = {};
    Collide(call.pen, polygons);
    Show(call, std::move(polygons));
}

void AddRing(Call& call, OpenLoft& loft) {
    if (loft.section.empty()) Fail("a ring belongs in a loft");
    // The ring turns and scales about its own centre.
    Matrix4 frame = call.pen.transform;
    // The inverse takes the call's own placement out again, so its rotation and scale do not move
    // the centre. A ring at 0,2,0 that is turned about x tilts where it is instead of swinging
    // around the origin.
    frame[3] = frame * glm::inverse(call.placement) * (call.placement[3] + Vector4(call[0].Vector(), 0));
    Ring& ring = loft.rings.emplace_back(Ring{{}, BindingOf(call.pen), call.pen.color});
    // The section reaches 1, so half the size is the right factor: a size of 2,4 spans -1..1 and
    // -2..2.
    for (const Vector2& point : loft.section)
        ring.points.push_back(TransformPoint(frame, Lift(point * call[1].Pair() / 2.f, 0, loft.axis)));
}

}  // namespace

void AddShapeCommands(Interpreter& interpreter) {
    interpreter.AddCommand("box", [](Call& call) { DrawBox(call, kZero, call[0].Vector()); });
    // Raised by half its height, the box stands on the origin: a size of 2,4,2 has its centre at
    // 0,2,0.
    interpreter.AddCommand("block", [](Call& call) { DrawBox(call, call[0].Vector() * kUp / 2.f, call[0].Vector()); });
    interpreter.AddCommand("span", [](Call& call) {
        DrawBox(call, (call[0].Vector() + call[1].Vector()) / 2.f, call[1].Vector() - call[0].Vector());
    });
    interpreter.AddCommand("cylinder", DrawCylinder);
    // Built once and then shared by collision and sight, so the random roughness is the same in
    // both.
    interpreter.AddCommand("sphere", [](Call& call) {
        Emit(call,
             Sphere(call[0].Vector(), call.Integer("sides", 8), call.Number("rough", 0), call.interpreter.random));
    });
    interpreter.AddCommand("lathe", [](Call& call) {
        Emit(call, Lathe(Pairs(call), call.Integer("sides", 8), AxisOption(call, "y"), !call.Integer("open", 0)));
    });
    interpreter.AddCommand("extrude", DrawExtrusion);
    interpreter.AddCommand("rod", DrawRod);
    interpreter.AddCommand("face", DrawFace);
    // Paint instead of Emit, so lettering never collides.
    interpreter.AddCommand("text", [](Call& call) { Paint(call, Stencil(call[0].Text(), call[1].Number())); });

    // Both commands hold the same state, which lives as long as either of them.
    const auto loft = std::make_shared<OpenLoft>();
    interpreter.AddCommand("loft", [loft](Call& call) { DrawLoft(call, *loft); });
    interpreter.AddCommand("ring", [loft](Call& call) { AddRing(call, *loft); });
}

}  // namespace Torvane::Baker
