/*
 * Turns the chosen meshes of a model into one triangle set in model space, or in the mesh's own
 * space when a single mesh is chosen. BuildShapes gets that set on first use and places it by the
 * current transform, so moving the object does not gather triangles again.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/Model.h"
#include "engine/physics/world/SharedTriangles.h"

namespace Torvane::Engine {
namespace {

struct Soup {
    void Add(const Mesh& mesh, const Matrix4& placement) {
        const int first = static_cast<int>(vertices.size());
        for (const Vector3& position : mesh.positions) vertices.emplace_back(placement * Vector4(position, 1));
        // Indices count from the mesh's own first vertex: with 8 vertices already in the soup,
        // index 2 becomes 10.
        for (const std::uint32_t index : mesh.indices) indices.push_back(first + static_cast<int>(index));
    }

    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

Matrix4 PlacementOf(const Model& model, const ModelNode& node) {
    const Matrix4 local = Compose(node.position, node.rotation, node.scale);
    // Parents multiply from the left up to the root, whose parent is negative.
    return node.parent < 0 ? local : PlacementOf(model, model.nodes[node.parent]) * local;
}

}  // namespace

void MeshCollider::Describe(Fields<MeshCollider>& fields) {
    fields.Inherit<Collider>();
    fields("model", &MeshCollider::model);
    fields("node", &MeshCollider::node);
    fields("mesh", &MeshCollider::mesh);
}

void MeshCollider::BuildShapes(std::vector<Geometry::Shape>& shapes) const {
    if (!triangles) {
        // The key names both node and mesh because MakeTriangles selects by both.
        triangles = SharedTriangles::Get(model, fmt::format("{}#{}", node, mesh), [this] { return MakeTriangles(); });
    }
    const Vector3 scale = GetTransform().Scale();
    // A zero scale on one axis flattens the mesh, so no shape is added.
    if (scale.x * scale.y * scale.z != 0)
        shapes.push_back({Geometry::Surface(triangles, GetTransform().LocalToWorld())});
}

std::shared_ptr<const Geometry::TriangleSet> MeshCollider::MakeTriangles() const {
    Soup soup;
    // A mesh index takes precedence over the node name.
    if (mesh >= 0) {
        soup.Add(model->meshes.at(mesh), Matrix4(1));
    } else {
        for (const ModelNode& each : model->nodes) {
            if (each.mesh < 0) continue;
            const Mesh& shown = model->meshes[each.mesh];
            if (node.empty() || node == each.name || node == shown.name) soup.Add(shown, PlacementOf(*model, each));
        }
    }
    if (soup.indices.size() < 3) Fail("\"{}\" has no triangles to collide with", model.Key());
    return Geometry::TriangleSet::FromMesh(std::move(soup.vertices), std::move(soup.indices));
}

}  // namespace Torvane::Engine
