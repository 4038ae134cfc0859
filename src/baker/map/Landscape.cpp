/*
 * Keeps a map's terrain as a square grid of samples, row by row along x, next to the TerrainData
 * that goes into the file. A sample's height is a reference into `terrain.heights`, so a change to
 * one is a change to the other, whereas colours are copied over only in Serialize. Create has to
 * run before anything that looks up a place. The noise here is computed from hashed grid points
 * and holds no state.
 */
#include "baker/map/Landscape.h"

#include <algorithm>

namespace Torvane::Baker {
namespace {

/// In -1..1, and a function of nothing but its arguments.
float LatticeValue(glm::ivec2 point, uint32_t seed) {
    uint32_t x = static_cast<uint32_t>(point.x) * 0x9e3779b1U + static_cast<uint32_t>(point.y) * 0x85ebca77U + seed;
    x = (x ^ (x >> 16)) * 0x7feb352dU;
    x = (x ^ (x >> 15)) * 0x846ca68bU;
    // The upper 24 bits, 0 to 16777215, are divided by 8388608 to give 0 to just under 2, then
    // moved down by 1. The middle value 8388608 gives 0.
    return static_cast<float>(x >> 8) / (1 << 23) - 1;
}

float Octave(Vector2 point, uint32_t seed) {
    const glm::ivec2 cell = glm::floor(point);
    // Smoothstep is level at 0 and 1, so neighbouring cells meet without a crease.
    const Vector2 t = glm::smoothstep(0.f, 1.f, glm::fract(point));
    const auto at = [&](int x, int y) { return LatticeValue(cell + glm::ivec2(x, y), seed); };
    return Lerp(Lerp(at(0, 0), at(1, 0), t.x), Lerp(at(0, 1), at(1, 1), t.x), t.y);
}

}  // namespace

// The turn also doubles the scale, since 1.6² + 1.2² = 2², so the three octaves have features of
// one, a half and a quarter `wavelength`. Their weights add up to 1.25, the furthest the result
// can stray from 0. `wavelength` must not be 0.
float Noise(Vector2 place, float wavelength, uint32_t seed) {
    // Each octave is turned against the last, which hides the lattice.
    const auto turn = [](Vector2 p) { return Vector2(1.6f * p.x + 1.2f * p.y, 1.6f * p.y - 1.2f * p.x); };
    const Vector2 point = place / wavelength;
    return .75f * Octave(point, seed) + .35f * Octave(turn(point), seed + 1) +
           .15f * Octave(turn(turn(point)), seed + 2);
}

void Landscape::Create(float size, float cell, float height, Vector3 color) {
    if (Exists()) Fail("a map has only one terrain");
    if (cell <= 0 || size < cell) Fail("the terrain must be at least one cell across");
    // One more sample than cells: size 100 with cell 4 gives 26 a side. A size that is no multiple
    // of the cell is rounded, so 101 gives 26 as well.
    const int side = RoundToInt(size / cell) + 1;
    terrain.resolution = side;
    terrain.cellSize = cell;
    // The heights get their final size before the samples bind references to them. Resizing them
    // later would leave those references dangling.
    terrain.heights.assign(side * side, height);
    for (int i = 0; i < side * side; ++i)
        samples.push_back({Vector2(i % side, i / side) * cell - terrain.Size() / 2, terrain.heights[i], color});
}

Vector2 Landscape::Local(Vector2 place) const {
    if (!Exists()) Fail("there is no terrain yet");
    // Moves the origin from the centre to the corner. Places off the map are clamped to its edge,
    // which also keeps the index in Nearest within the grid.
    return glm::clamp(place + terrain.Size() / 2, 0.f, terrain.Size());
}

const Landscape::Sample& Landscape::Nearest(Vector2 place) const {
    const glm::ivec2 index = glm::round(Local(place) / terrain.cellSize);
    return samples[index.y * terrain.resolution + index.x];
}

std::uint32_t Landscape::KindBit(const std::string& kind) {
    if (kind.empty()) Fail("a kind of scatter needs a name");
    auto known = std::ranges::find(scatterKinds, kind);
    if (known == scatterKinds.end()) {
        if (scatterKinds.size() == 32) Fail("a map has at most 32 kinds of scatter");
        // New kinds go to the end, so bits already handed out keep their meaning. The first kind
        // gets 1, the second 2, the third 4.
        known = scatterKinds.insert(known, kind);
    }
    return std::uint32_t{1} << (known - scatterKinds.begin());
}

// Call it after the whole map has run, as a later scatter may still take its bit out of
// `clearedAhead`.
void Landscape::CheckClearings() const {
    for (std::size_t bit = 0; bit < scatterKinds.size(); ++bit)
        if ((clearedAhead >> bit & 1) != 0)
            Fail("clear for=\"{}\" keeps away a kind that no scatter after it spreads", scatterKinds[bit]);
}

void Landscape::Plant(const std::string& model, float trunkRadius, Vector2 place, float yaw, float scale) {
    constexpr float kTrunkHeight = 5;
    // For an unknown model the search ends at the list's size, which is the very index the model
    // gets when added. `treeModels` and `terrain.treeKinds` must grow together, as `kind` counts
    // in both.
    const auto kind = static_cast<uint16_t>(std::ranges::find(treeModels, model) - treeModels.begin());
    if (kind == treeModels.size()) {
        treeModels.push_back(model);
        terrain.treeKinds.push_back({{}, trunkRadius, kTrunkHeight});
    }
    terrain.trees.push_back({{Local(place).x, Height(place), Local(place).y}, yaw, scale, kind});
}

void Landscape::Shade(Vector2 place, float radius, float amount) {
    const glm::ivec2 low = Local(place - radius) / terrain.cellSize, high = Local(place + radius) / terrain.cellSize;
    for (int z = low.y; z <= high.y; ++z) {
        for (int x = low.x; x <= high.x; ++x) {
            Sample& sample = samples[z * terrain.resolution + x];
            // Full `amount` at the centre, fading to none at `radius`: with .22, a sample halfway
            // out keeps .89 of its colour. Overlapping crowns multiply.
            sample.color *= 1 - amount * InverseLerp(radius, 0, Distance(sample.place, place));
        }
    }
}

Polygons Landscape::PaveRoads() const {
    constexpr float kLift = .06f, kLiftPerRoad = .006f, kHalfStripe = .1f;
    constexpr Vector3 kStripeColor{.88f, .86f, .78f};
    Polygons polygons;
    float lift = kLift;
    for (const Road& road : roads) {
        // Starts at .066 for the first road and climbs by .006 for each further one until it
        // reaches about .12, then begins again at .06.
        lift = lift < 2 * kLift ? lift + kLiftPerRoad : kLift;  // Where roads meet, one must lie above the other.
        const auto corner = [&](size_t step, float offset) {
            // The direction runs from the point before to the point after, so the pieces on both
            // sides of a step share their corners and leave no gap. At the ends the point itself
            // stands in, and the maximum with 1 keeps step 0 from wrapping below zero.
            const Vector3 along =
                road.path[std::min(step + 1, road.path.size() - 1)] - road.path[std::max<size_t>(step, 1) - 1];
            const Vector3 point = road.path[step] + Normalized(Cross(kUp, along)) * offset;
            return Polygon::Corner{{point.x, Height({point.x, point.z}) + lift, point.z}};
        };
        const float half = road.width / 2, middle = road.striped ? kHalfStripe : half / 4;
        const float edges[] = {-half, -middle, middle, half};
        for (size_t step = 0; step + 1 < road.path.size(); ++step) {
            for (size_t lane = 0; lane < 3; ++lane) {
                const float left = edges[lane], right = edges[lane + 1];
                // Varies the shade by up to 4% per piece, with the middle lane 5% darker. The seed
                // is fixed, so each bake gives the same wear.
                const float wear = 1 + .04f * LatticeValue(glm::ivec2(step, lane), 0) - (lane == 1 ? .05f : 0);
                // Every second step is painted, which makes dashes one step long.
                const bool isStripe = road.striped && lane == 1 && step % 2 == 1;
                polygons.push_back(
                    {{corner(step, left), corner(step + 1, left), corner(step + 1, right), corner(step, right)},
                     isStripe ? kStripeColor : road.color * wear});
            }
        }
    }
    return polygons;
}

Engine::Mesh Landscape::GroundMesh() const {
    Engine::Mesh mesh;
    for (const Sample& sample : samples) {
        mesh.positions.emplace_back(sample.place.x, sample.height, sample.place.y);
        // The colour's fourth channel carries the grass share.
        mesh.colors.push_back(Engine::ToVertexColor({SrgbToLinear(sample.color), sample.grass}));
    }
    const auto side = static_cast<uint32_t>(terrain.resolution);
    for (uint32_t i = 0; i + side < samples.size(); ++i) {
        // Skips the last sample of a row, which has no neighbour to its right. With 3 a side,
        // sample 2 would otherwise be joined to sample 3 at the start of the next row.
        if ((i + 1) % side != 0)
            mesh.indices.insert(mesh.indices.end(), {i, i + side, i + 1, i + 1, i + side, i + side + 1});
    }
    mesh.submeshes.push_back({0, static_cast<uint32_t>(mesh.indices.size())});
    return mesh;
}

Engine::Bytes Landscape::Serialize() {
    // Colours are gathered here, so painting and shading must be finished by now.
    terrain.colors = GroundMesh().colors;
    return terrain.Serialize(treeModels);
}

}  // namespace Torvane::Baker
