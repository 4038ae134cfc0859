#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/graphics/Identity.h"

namespace Torvane::Engine {

/// Triangles as the graphics card takes them, with a chain of ever coarser forms for the distance. It must not change
/// once it has been drawn.
struct RenderMesh {
    struct Vertex {
        void SetNormal(Vector3 unit);
        void SetColor(Vector4 linear);

        Vector3 position{};
        std::array<std::int8_t, 4> normal{};
        std::array<std::uint8_t, 4> color{255, 255, 255, 255};  ///< Square roots, which keeps dark tones apart.
        Vector2 uv{};
        std::array<std::uint8_t, 4> joints{};
        std::array<std::uint8_t, 4> weights{};
    };

    /// The indices that are drawn with one material.
    struct Part {
        int firstIndex = 0;
        int indexCount = 0;
    };

    /// Makes one part of the indices added since the last one.
    void EndPart();
    /// Derives the coarser forms by merging vertices that lie close together.
    void Simplify();
    /// The coarsest form that strays no further than `tolerance` from this one.
    const RenderMesh& Within(float tolerance) const;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Part> parts;
    Bounds bounds;
    bool fourBones = false;  ///< Some vertex follows more than two bones.
    float error = 0;         ///< How far this form strays from the finest.
    std::unique_ptr<RenderMesh> coarser;
    Identity identity;
};

}  // namespace Torvane::Engine
