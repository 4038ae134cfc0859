#pragma once

#include "engine/content/Asset.h"
#include "engine/physics/Collider.h"

namespace Torvane::Engine {

namespace Geometry {
class TriangleSet;
}
struct TerrainData;

/// The ground of a terrain and the trunks of its trees. It follows its object's position, but neither turns nor
/// scales. A character that ends up beneath it is put back on top.
class TerrainCollider final : public Collider {
public:
    static void Describe(Fields<TerrainCollider>& fields);
    TerrainCollider() = default;
    explicit TerrainCollider(Asset<TerrainData> terrain) : terrain(std::move(terrain)) {}

    const TerrainData& Data() const;

private:
    void BuildShapes(std::vector<Geometry::Shape>& shapes) const override;

    Asset<TerrainData> terrain;
    mutable std::shared_ptr<const Geometry::TriangleSet> ground;
};

}  // namespace Torvane::Engine
