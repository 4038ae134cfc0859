/*
 * Measures polygons, keeps a sketch's bindings and solids free of duplicates, and reduces matrices
 * to position and rotation.
 */
#include "baker/shape/Sketch.h"

#include <algorithm>

#include "engine/base/Color.h"

namespace Torvane::Baker {

// Sums a fan of cross products around the first corner, so corners in a line do no harm. The sum
// is twice the area long: 2 for a unit square. At least one corner must exist.
Vector3 Polygon::Normal() const {
    constexpr float kLeastArea = 1e-10f;
    Vector3 sum(0);
    const Vector3 first = corners.front().position;
    for (size_t i = 2; i < corners.size(); ++i)
        sum += glm::cross(corners[i - 1].position - first, corners[i].position - first);
    const float length = glm::length(sum);
    return length > kLeastArea ? sum / length : Vector3(0);
}

Vector3 Polygon::Center() const {
    Vector3 sum(0);
    for (const Corner& corner : corners) sum += corner.position;
    return sum / static_cast<float>(corners.size());
}

int Sketch::FindNode(const std::string& name) const {
    const auto found = std::ranges::find(nodes, name, &Node::name);
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

int Sketch::AddBinding(const Binding& binding) {
    const auto index = static_cast<size_t>(std::ranges::find(bindings, binding) - bindings.begin());
    if (index == bindings.size()) bindings.push_back(binding);
    return static_cast<int>(index);
}

// The reference lasts only until a new surface is added, which can move the solids.
std::vector<Vector3>& Sketch::SolidTriangles(const std::string& surface) {
    const auto found = std::ranges::find(solids, surface, &Solid::surface);
    return (found != solids.end() ? *found : solids.emplace_back(Solid{surface, {}})).triangles;
}

// Keeps the direction of z and rebuilds the others from y and z, which must not be zero or
// parallel. A scale of -1,1,1 gives x = cross(y, z) = 1,0,0.
Matrix4 RigidPart(const Matrix4& matrix) {
    const Vector3 forward = glm::normalize(Vector3(matrix[2]));
    const Vector3 right = glm::normalize(glm::cross(Vector3(matrix[1]), forward));
    return {Vector4(right, 0), Vector4(glm::cross(forward, right), 0), Vector4(forward, 0), matrix[3]};
}

Vector3 SrgbToLinear(Vector3 color) {
    const Engine::Color linear = Engine::Color{color.r, color.g, color.b}.Linear();
    return {linear.r, linear.g, linear.b};
}

}  // namespace Torvane::Baker
