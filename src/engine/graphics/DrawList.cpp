/*
 * Gathers vertices, indices and batches for the overlays, extending the last batch while texture
 * and clip stay the same.
 */
#include "engine/graphics/DrawList.h"

namespace Torvane::Engine {

std::uint32_t PackColor(Color color) {
    const auto byte = [](float channel) { return static_cast<std::uint32_t>(std::lround(Clamp01(channel) * 255)); };
    return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

void DrawList::AddTriangles(const Texture* texture, std::span<const Vertex> corners, std::span<const int> triangles) {
    // Only the last batch is compared, because joining an earlier one would change the drawing
    // order.
    if (batches.empty() || batches.back().texture != texture || batches.back().clip != clip)
        batches.push_back({texture, clip, static_cast<int>(indices.size()), 0});
    // Must come before the vertices are appended: with 4 already there, index 0 becomes 4.
    for (const int index : triangles) indices.push_back(static_cast<std::uint32_t>(vertices.size() + index));
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    batches.back().indexCount += static_cast<int>(triangles.size());
}

void DrawList::AddQuad(const Texture* texture, const Vertex (&corners)[4]) {
    static constexpr int kTriangles[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, corners, kTriangles);
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    clip = kNoClip;
}

}  // namespace Torvane::Engine
