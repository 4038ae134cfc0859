/*
 * Grows grass patch by patch and submits the patches in view. Submit first forgets those whose
 * scenery changed and those far behind the eye, then walks the grid cells within reach and grows a
 * missing one when it is first seen. Patch meshes and the eye are held relative to the terrain;
 * the origin is added for ray casts, visibility tests and the final placement.
 */
#include "engine/graphics/Meadow.h"

#include "engine/content/TerrainData.h"
#include "engine/graphics/PreparedMesh.h"
#include "engine/physics/Physics.h"

namespace Torvane::Engine {
namespace {

constexpr float kPatchSize = 8;
constexpr int kTuftsPerPatch = 100;
constexpr int kBladesPerTuft = 4;
constexpr float kTallest = 0.36f;
constexpr float kBladeWidth = 0.07f;
/// Ground counts as grass where it is this much greener than it is red.
constexpr float kGreenness = 1.2f;
/// Floors, roads and rocks up to this far above the ground keep it bare.
constexpr float kCoverHeight = 2.5f;
/// Beyond this share of its reach the grass sinks into the ground, so that it is never seen to appear.
constexpr float kSinkFrom = 0.55f;

// Takes the nearest sample, row by row along z. With cells of 2, the place (5.2, 2.2) rounds to
// column 3, row 1, which is index resolution + 3.
Vector3 GroundColor(const TerrainData& data, Vector2 place) {
    const glm::ivec2 sample = glm::clamp(glm::ivec2(glm::round(place / data.cellSize)), 0, data.resolution - 1);
    return ToLinear(data.colors[sample.y * data.resolution + sample.x]);
}

// The ray falls from above and stops just short of the ground, so that the ground at the point
// does not count as its own cover.
bool IsCovered(Vector3 point, int layer) {
    constexpr float kClearOfGround = 0.02f;
    return Physics::RaycastScenery(point + kUp * kCoverHeight, kDown, kCoverHeight - kClearOfGround,
                                   LayerMask::Of(layer))
        .has_value();
}

/// It is lit as the ground is, and as dark at the root, so it seems to grow out of it.
void AddBlade(RenderMesh& mesh, Vector3 root, Vector3 normal, Vector3 color, RandomSource& random) {
    const Vector3 outward = Euler(0, random.Range(0.0f, 360.0f), 0) * kForward;
    const Vector3 across = Cross(kUp, outward) * (kBladeWidth / 2);
    const float height = kTallest * random.Range(0.45f, 1.0f);
    // The foot stands off the root so that a tuft spreads, and slightly below the ground so that
    // no gap shows under it.
    const Vector3 foot = root + outward * 0.05f - kUp * 0.02f;
    const std::pair<Vector3, Vector3> corners[] = {
        {foot - across, color * 0.75f},
        {foot + across, color * 0.75f},
        {foot + (kUp + outward * random.Range(0.1f, 0.6f)) * height, color * Vector3(1.6f, 1.45f, 1.1f)}};
    for (const auto& [position, paint] : corners) {
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
        RenderMesh::Vertex& vertex = mesh.vertices.emplace_back();
        vertex.position = position;
        vertex.SetNormal(normal);
        vertex.SetColor({paint, 1});
    }
}

}  // namespace

// The seed comes from the coordinates alone, so a forgotten patch grows back alike while ground
// and scenery stay the same. A patch with no blades is kept too, which saves testing its tufts
// again.
void Meadow::Grow(Patch& patch, const TerrainData& data, glm::ivec2 coord, Vector3 origin, int layer) {
    RenderMesh& mesh = patch.mesh;
    patch.lowest = INFINITY;
    patch.highest = -INFINITY;
    RandomSource random(std::uint64_t(coord.x) << 32 | std::uint32_t(coord.y));
    for (int tuft = 0; tuft < kTuftsPerPatch; ++tuft) {
        const Vector2 place = (Vector2(coord) + Vector2{random.Value(), random.Value()}) * kPatchSize;
        const Vector3 root(place.x, data.HeightAt(place.x, place.y), place.y);
        // Measured before a tuft can be rejected: a wholly covered patch needs its heights too, to
        // be found when the cover goes.
        patch.lowest = std::min(patch.lowest, root.y);
        patch.highest = std::max(patch.highest, root.y);
        const Vector3 color = GroundColor(data, place);
        // The ray cast comes last, so places already ruled out by colour or by the grass map do
        // not pay for it.
        if (color.g < color.r * kGreenness || color.g < color.b * kGreenness || data.GrassAt(place.x, place.y) < 0.5f ||
            IsCovered(origin + root, layer))
            continue;
        const Vector3 normal = data.NormalAt(place.x, place.y);
        for (int blade = 0; blade < kBladesPerTuft; ++blade) AddBlade(mesh, root, normal, color, random);
    }
    mesh.EndPart();
}

void Meadow::ForgetChangedPatches(Vector3 origin, int layer) {
    const auto changes = Physics::SceneryChangesSince(sceneryMark);
    // Without a list of changes there is no telling which patches still hold, so all of them go.
    if (!changes) return patches.clear();
    for (const auto& [bounds, changedLayer] : *changes) {
        if (changedLayer != layer || patches.empty()) continue;
        const Bounds near{bounds.min - origin, bounds.max - origin};
        std::erase_if(patches, [&](const auto& entry) {
            const auto& [coord, patch] = entry;
            // The second coordinate runs along z: patch (2, 1) covers x from 16 to 24 and z from 8
            // to 16. In height the test reaches as far above the ground as IsCovered looks.
            const Vector2 low = Vector2(coord.first, coord.second) * kPatchSize;
            return near.min.x <= low.x + kPatchSize && near.max.x >= low.x && near.min.z <= low.y + kPatchSize &&
                   near.max.z >= low.y && near.min.y <= patch.highest + kCoverHeight && near.max.y >= patch.lowest;
        });
    }
}

void Meadow::Submit(RenderQueue& queue, const TerrainData& data, Vector3 origin, int layer) {
    const float reach = queue.GetQuality().grassReach;
    // Grass casts no shadows, and without ground colours GroundColor would have nothing to index.
    if (queue.GetPass() == RenderQueue::Pass::Shadow || data.colors.empty()) return;
    ForgetChangedPatches(origin, layer);
    const Vector3 eye = queue.GetView().position - origin;
    const auto centerOf = [&](int x, int z) {
        const Vector2 place = (Vector2(x, z) + 0.5f) * kPatchSize;
        return Vector3(place.x, data.HeightAt(place.x, place.y), place.y);
    };
    // Patches are dropped at twice the distance at which they grow, so an eye moving to and fro
    // across the edge does not regrow them each time.
    std::erase_if(patches, [&](const auto& patch) {
        return Distance(centerOf(patch.first.first, patch.first.second), eye) > reach * 2;
    });

    // Only whole patches count: a terrain of 100 gives 12.5, so the last index is 11 and the strip
    // beyond 96 stays bare.
    const int last = static_cast<int>(data.Size() / kPatchSize) - 1;
    const glm::ivec3 low = glm::max(glm::ivec3((eye - reach) / kPatchSize), 0);
    const glm::ivec3 high = glm::min(glm::ivec3((eye + reach) / kPatchSize), last);
    for (int z = low.z; z <= high.z; ++z) {
        for (int x = low.x; x <= high.x; ++x) {
            const Vector3 center = centerOf(x, z);
            const float distance = Distance(center, eye);
            // The box needs no mesh, so a patch out of view is not grown just to be tested.
            const Bounds box{origin + center - kPatchSize / 2, origin + center + kPatchSize / 2};
            if (distance >= reach || !queue.Shows(box)) continue;
            const auto [patch, added] = patches.try_emplace({x, z});
            if (added) Grow(patch->second, data, {x, z}, origin, layer);
            // With a reach of 40, sinking starts at 22; a patch at 31 is halfway down, by 0.18.
            const Vector3 sunk = origin - kUp * (kTallest * InverseLerp(reach * kSinkFrom, reach, distance));
            queue.AddPart(patch->second.mesh, 0, {.doubleSided = true}, {ToPlacement(Compose(sunk, kIdentity, kOne))},
                          box, {});
        }
    }
}

}  // namespace Torvane::Engine
