#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace Torvane::Engine {

class Texture;

/// A colour in a byte a channel, red first in memory.
std::uint32_t PackColor(Color color);

/// Flat triangles that are drawn over the finished frame, in the order of their adding. Positions are window pixels
/// from the top left corner; texture coordinates run from 0,0 at a picture's top left to 1,1.
class DrawList {
public:
    struct Vertex {
        Vector2 position{};
        Vector2 uv{};
        std::uint32_t color = 0xFFFFFFFF;  ///< See PackColor. Multiplies the texture.
    };

    struct Area {
        Vector2 min{};
        Vector2 max{};

        bool operator==(const Area&) const = default;
    };

    /// A run of indices that is one draw call.
    struct Batch {
        const Texture* texture = nullptr;
        Area clip;
        int firstIndex = 0;
        int indexCount = 0;
    };

    static constexpr Area kWholeTexture{{0, 0}, {1, 1}};
    static constexpr Area kNoClip{{0, 0}, {1e6f, 1e6f}};

    /// What is added from now on is cut to `area`.
    void SetClip(Area area) { clip = area; }
    Area Clip() const { return clip; }

    /// `texture` may be null for plain colour, and must live until the frame is drawn. Indices count from the first
    /// of `corners`. Neighbours with the same texture and clip share a draw call.
    void AddTriangles(const Texture* texture, std::span<const Vertex> corners, std::span<const int> triangles);
    /// The corners go round the quad.
    void AddQuad(const Texture* texture, const Vertex (&corners)[4]);
    /// Keeps the memory.
    void Clear();

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<Batch>& Batches() const { return batches; }

private:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    Area clip = kNoClip;
};

}  // namespace Torvane::Engine
