/*
 * Builds the collision shapes of a terrain: its heights as one triangle surface, and an upright
 * capsule for each tree whose kind has a trunk.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/content/TerrainData.h"
#include "engine/physics/world/SharedTriangles.h"

namespace Torvane::Engine {

void TerrainCollider::Describe(Fields<TerrainCollider>& fields) {
    fields.Inherit<Collider>();
    fields("terrain", &TerrainCollider::terrain);
}

const TerrainData& TerrainCollider::Data() const { return *terrain; }

void TerrainCollider::BuildShapes(std::vector<Geometry::Shape>& shapes) const {
    const Vector3 origin = GetTransform().Position();
    const TerrainData& data = Data();
    // The triangles are kept after the first build. The position enters through the pose below, so
    // moving the terrain needs no new ones.
    if (!ground) {
        ground = SharedTriangles::Get(terrain, "ground", [&] {
            return Geometry::TriangleSet::FromHeights(data.heights, data.resolution, Vector2(data.cellSize));
        });
    }
    // With a size of 100 and its origin at (10, 0, 10), the ground is posed at (60, 0, 60).
    const Vector3 middle = origin + Vector3(data.Size(), 0, data.Size()) / 2.0f;
    shapes.push_back({Geometry::Surface(ground, Compose(middle, kIdentity, kOne))});

    for (const TreeInstance& tree : data.trees) {
        const TreeKind& kind = data.treeKinds.at(tree.kind);
        if (kind.trunkRadius <= 0) continue;
        const Vector3 foot = origin + tree.position;
        shapes.push_back(
            {Geometry::Capsule{foot, foot + kUp * kind.trunkHeight * tree.scale, kind.trunkRadius * tree.scale}});
    }
}

}  // namespace Torvane::Engine
