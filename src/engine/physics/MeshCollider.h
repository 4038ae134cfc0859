#pragma once

#include "engine/content/Asset.h"
#include "engine/physics/Collider.h"

namespace Torvane::Engine {

namespace Geometry {
class TriangleSet;
}
struct Model;

/// The triangles of a model. Rays see only their fronts. On a moving body it counts as their convex hull.
class MeshCollider final : public Collider {
public:
    static void Describe(Fields<MeshCollider>& fields);
    MeshCollider() = default;
    MeshCollider(Asset<Model> model, int mesh) : model(std::move(model)), mesh(mesh) {}

private:
    void BuildShapes(std::vector<Geometry::Shape>& shapes) const override;
    std::shared_ptr<const Geometry::TriangleSet> MakeTriangles() const;

    Asset<Model> model;  ///< All of its meshes, where its nodes place them, unless one of the next two is set.
    std::string node;    ///< Only the nodes of this name, or whose mesh has it.
    int mesh = -1;       ///< Only this mesh, in its own space, as a renderer on the same object shows it.
    mutable std::shared_ptr<const Geometry::TriangleSet> triangles;
};

}  // namespace Torvane::Engine
