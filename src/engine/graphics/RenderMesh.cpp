#include "engine/graphics/RenderMesh.h"

#include <unordered_map>
#include <unordered_set>

namespace Torvane::Engine {
namespace {

/// Fewer triangles than this cost less than the draw call that another form of them would add.
constexpr std::size_t kFewestWorthSimplifying = 48;
/// A form must be at most this share of the one before.
constexpr float kLeastSaving = 0.7f;
/// Cells across the longest side, for each form.
constexpr float kGrids[] = {96, 40, 16, 10, 7, 5, 3.5f};
/// Whatever is thinner than a cell may vanish, which the eye notices more than a moved corner.
constexpr float kErrorPerCell = 1.6f;

/// The vertices of a mesh, sorted into the cells of a grid.
class Clusters {
public:
    Clusters(const RenderMesh& fine, float cell) {
        std::unordered_map<std::uint32_t, std::uint32_t> byCell;
        const Vector3 middle = fine.bounds.Center();
        for (const RenderMesh::Vertex& vertex : fine.vertices) {
            const glm::uvec3 place((vertex.position - fine.bounds.min) / cell);
            const auto [found, added] = byCell.try_emplace(place.x | place.y << 10 | place.z << 20, points.size());
            ofVertex.push_back(found->second);
            // The outermost vertex stands for its cell: a mean would shrink the outline with every form.
            if (added) points.push_back(vertex.position);
            Vector3& point = points[found->second];
            if (SqrLength(vertex.position - middle) > SqrLength(point - middle)) point = vertex.position;
        }
    }

    std::vector<std::uint32_t> ofVertex;
    std::vector<Vector3> points;
};

/// The same for the three ways of listing one triangle.
std::uint64_t TriangleKey(std::array<std::uint64_t, 3> corners) {
    std::ranges::rotate(corners, std::ranges::min_element(corners));
    return corners[0] | corners[1] << 21 | corners[2] << 42;
}

std::unique_ptr<RenderMesh> Merge(const RenderMesh& fine, float cell) {
    const Clusters clusters(fine, cell);
    auto coarse = std::make_unique<RenderMesh>();
    coarse->bounds = fine.bounds;
    coarse->fourBones = fine.fourBones;
    coarse->error = cell * kErrorPerCell;

    std::unordered_set<std::uint64_t> kept;
    std::unordered_map<std::uint32_t, std::uint32_t> moved;
    for (const RenderMesh::Part& part : fine.parts) {
        for (int i = part.firstIndex; i < part.firstIndex + part.indexCount; i += 3) {
            const auto at = [&](int corner) { return clusters.ofVertex[fine.indices[i + corner]]; };
            if (at(0) == at(1) || at(1) == at(2) || at(0) == at(2)) continue;
            if (!kept.insert(TriangleKey({at(0), at(1), at(2)})).second) continue;
            for (int corner = 0; corner < 3; ++corner) {
                const auto [found, added] = moved.try_emplace(fine.indices[i + corner], coarse->vertices.size());
                if (added)
                    coarse->vertices.emplace_back(fine.vertices[found->first]).position = clusters.points[at(corner)];
                coarse->indices.push_back(found->second);
            }
        }
        coarse->EndPart();
    }
    return coarse;
}

}  // namespace

void RenderMesh::Vertex::SetNormal(Vector3 unit) {
    for (int i = 0; i < 3; ++i) normal[i] = static_cast<std::int8_t>(RoundToInt(unit[i] * 127));
}

void RenderMesh::Vertex::SetColor(Vector4 linear) {
    for (int i = 0; i < 3; ++i) color[i] = static_cast<std::uint8_t>(RoundToInt(std::sqrt(Clamp01(linear[i])) * 255));
    color[3] = static_cast<std::uint8_t>(RoundToInt(Clamp01(linear.a) * 255));
}

void RenderMesh::EndPart() {
    const int first = parts.empty() ? 0 : parts.back().firstIndex + parts.back().indexCount;
    parts.push_back({first, static_cast<int>(indices.size()) - first});
}

void RenderMesh::Simplify() {
    const Vector3 size = bounds.Size();
    const float longest = std::max({size.x, size.y, size.z});
    if (!(longest > 0)) return;
    RenderMesh* last = this;
    for (const float grid : kGrids) {
        if (last->indices.size() / 3 < kFewestWorthSimplifying) return;
        auto form = Merge(*this, longest / grid);
        if (form->indices.empty()) return;
        if (static_cast<float>(form->indices.size()) > kLeastSaving * static_cast<float>(last->indices.size()))
            continue;
        last->coarser = std::move(form);
        last = last->coarser.get();
    }
}

const RenderMesh& RenderMesh::Within(float tolerance) const {
    const RenderMesh* form = this;
    while (form->coarser && form->coarser->error <= tolerance) form = form->coarser.get();
    return *form;
}

}  // namespace Torvane::Engine
