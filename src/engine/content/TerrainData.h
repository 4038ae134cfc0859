#pragma once

#include "engine/content/Model.h"

namespace Torvane::Engine {

struct TreeKind {
    Asset<Model> model;
    float trunkRadius = 0;  ///< 0 for a plant that can be walked through.
    float trunkHeight = 0;
};

struct TreeInstance {
    Vector3 position{};  ///< Relative to the terrain's object.
    float yaw = 0;
    float scale = 1;
    std::uint16_t kind = 0;
};

/// A square grid of heights and the plants on it. Sample (0, 0) lies at the object's origin; x and z grow from there.
/// Each cell is cut along the diagonal from (x + 1, z) to (x, z + 1).
struct TerrainData {
    static std::shared_ptr<TerrainData> Load(const AssetFile& file);
    /// The file that Load reads. `modelKeys` go with `treeKinds`, whose handles a baker cannot fill.
    Bytes Serialize(const std::vector<std::string>& modelKeys) const;

    float Size() const { return cellSize * static_cast<float>(resolution - 1); }
    /// Indexes beyond the edge give the edge's.
    float Sample(int x, int z) const {
        return heights[Clamp(z, 0, resolution - 1) * resolution + Clamp(x, 0, resolution - 1)];
    }
    /// The height of the triangles at a point relative to the terrain's object.
    float HeightAt(float x, float z) const;
    Vector3 NormalAt(float x, float z) const;
    /// The alpha of the colours, taken between the samples: grass grows only where it is at least one half.
    float GrassAt(float x, float z) const;

    int resolution = 2;  ///< Samples along a side.
    float cellSize = 1;
    std::vector<float> heights;       ///< Row by row: index z * resolution + x.
    std::vector<VertexColor> colors;  ///< One for each sample; alpha keeps grass off roads, as GrassAt tells.
    std::vector<TreeKind> treeKinds;
    std::vector<TreeInstance> trees;
};

}  // namespace Torvane::Engine
