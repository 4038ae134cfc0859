/*
 * Turns loose triangles into the bytes of a navigation mesh. The world is cut into a grid of
 * square tiles, and a triangle is listed under each tile that it can affect. Recast then builds
 * the tiles independently and in parallel, from voxels through regions and outlines to polygons,
 * and Detour packs them. The results go one by one into a single mesh, which links them across
 * their seams. Only then are the connected patches measured and marked through the polygon flags,
 * since a patch may run over several tiles.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <bit>
#include <unordered_set>

#include "engine/base/Error.h"
#include "engine/base/Jobs.h"
#include "engine/navigation/DetourMesh.h"

namespace Torvane::Engine {
namespace {

using Detour::Owned;

constexpr int kTileCells = 256;     ///< Large tiles: every seam cuts polygons and bends paths.
constexpr int kReferenceBits = 22;  ///< Shared between the index of a tile and that of a polygon in it.
constexpr int kMinRegionCells = 32;
constexpr int kMergeRegionCells = 400;
constexpr int kMaxEdgeCells = 64;
constexpr float kOutlineErrorCells = 1.2f;
constexpr float kHeightSampleCells = 5;
constexpr float kHeightErrorCells = 2;
constexpr int kIslandFlags = 16;

/// Divides the world into square tiles and builds each from the triangles that reach into it.
class TileGrid {
public:
    TileGrid(std::span<const Vector3> vertices, std::span<const std::uint32_t> indices, const NavMeshSettings& settings)
        : vertices(vertices), indices(indices), settings(settings) {
        // Only vertices that a triangle uses count, so stray ones do not enlarge the grid. The
        // added one covers the remainder: with cells of 0.2 a tile is 51.2 wide, and a world of
        // 120 gets 2 + 1 columns.
        for (const std::uint32_t index : indices) bounds.Add(vertices[index]);
        columns = static_cast<int>(bounds.Size().x / TileSize()) + 1;
        rows = static_cast<int>(bounds.Size().z / TileSize()) + 1;
        trianglesOfTile.resize(Count());
        for (std::size_t first = 0; first + 2 < indices.size(); first += 3) Distribute(first);
    }

    int Count() const { return columns * rows; }

    dtNavMeshParams Params() const {
        // Nine tiles take 4 bits, which gives 16 tile slots and leaves 18 bits, or 262144 polygons
        // a tile. Together they stay at 22, because Detour wants the other ten bits of a 32-bit
        // reference for its salt.
        const int tileBits = std::bit_width(static_cast<unsigned>(Count()));
        return {{bounds.min.x, bounds.min.y, bounds.min.z},
                TileSize(),
                TileSize(),
                1 << tileBits,
                1 << std::max(kReferenceBits - tileBits, 0)};
    }

    /// Empty where nothing is walkable.
    Bytes Build(int tile) const {
        if (trianglesOfTile[tile].empty()) return {};
        rcContext context(false);
        const auto surface = Rasterize(context, tile);
        const Owned<rcContourSet, rcFreeContourSet> outlines(rcAllocContourSet());
        const Owned<rcPolyMesh, rcFreePolyMesh> polygons(rcAllocPolyMesh());
        const Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> heights(rcAllocPolyMeshDetail());
        // Each step reads what the one before it left in the surface, and the first failure stops
        // the chain. The border cells are given to the regions step so that they shape the tile's
        // edge but yield no polygons of their own.
        Require(rcErodeWalkableArea(&context, RadiusCells(), *surface) && rcBuildDistanceField(&context, *surface) &&
                rcBuildRegions(&context, *surface, BorderCells(), kMinRegionCells, kMergeRegionCells) &&
                rcBuildContours(&context, *surface, kOutlineErrorCells, kMaxEdgeCells, *outlines));
        if (outlines->nconts == 0) return {};
        Require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons) &&
                rcBuildPolyMeshDetail(&context, *polygons, *surface, kHeightSampleCells * settings.cellSize,
                                      kHeightErrorCells * settings.cellHeight, *heights));
        // Detour refuses to pack a tile without polygons, and Require would take that for an
        // error.
        return polygons->npolys == 0 ? Bytes() : Pack(tile, *polygons, *heights);
    }

private:
    static void Require(bool succeeded) {
        if (!succeeded) Fail("a navigation tile is too intricate; use larger cells");
    }

    float TileSize() const { return kTileCells * settings.cellSize; }
    int RadiusCells() const { return static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)); }
    /// A tile looks this far into its neighbours, so that both erode their common edge alike.
    int BorderCells() const { return RadiusCells() + 3; }
    float Border() const { return static_cast<float>(BorderCells()) * settings.cellSize; }

    void Distribute(std::size_t first) {
        Bounds reach;
        for (std::size_t corner = first; corner < first + 3; ++corner) reach.Add(vertices[indices[corner]]);
        // The border widens the reach: with defaults it is 1 unit, so a triangle that ends at 50.5
        // is also listed in column 1, which starts at 51.2. At the world's edge the low value is
        // slightly negative and truncates to 0, provided that the border is narrower than a tile;
        // the high one can pass the last tile and is clamped.
        const glm::ivec3 low((reach.min - Border() - bounds.min) / TileSize());
        const glm::ivec3 high((reach.max + Border() - bounds.min) / TileSize());
        for (int row = low.z; row <= std::min(high.z, rows - 1); ++row) {
            for (int column = low.x; column <= std::min(high.x, columns - 1); ++column) {
                trianglesOfTile[row * columns + column].push_back(first);
            }
        }
    }

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> Rasterize(rcContext& context, int tile) const {
        const int cells = kTileCells + 2 * BorderCells();
        const int headroom = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
        // A slope at the limit rises by more than a step within one coarse cell.
        const float slopeRise = settings.cellSize * std::tan(settings.maxSlope * kDegToRad);
        // In height cells. By default the step of 0.4 wins and gives 4; with cells of 0.5 a slope
        // of 48 degrees rises 0.56 in one, which gives 6, and slopes within the limit stay
        // connected.
        const int climb = RoundToInt(std::max(settings.stepHeight, slopeRise) / settings.cellHeight);
        const Vector3 corner = bounds.min + Vector3(tile % columns, 0, tile / columns) * TileSize();
        const Vector3 low = corner - Vector3(Border(), 0, Border());
        const Vector3 high = corner + Vector3(TileSize() + Border(), bounds.Size().y + 1, TileSize() + Border());

        const Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
        Require(rcCreateHeightfield(&context, *solid, cells, cells, &low.x, &high.x, settings.cellSize,
                                    settings.cellHeight));
        const float flatness = std::cos(settings.maxSlope * kDegToRad);
        for (const std::size_t first : trianglesOfTile[tile]) {
            const Vector3 &a = vertices[indices[first]], &b = vertices[indices[first + 1]],
                          &c = vertices[indices[first + 2]];
            // The winding matters: a floor wound the other way has a normal that points down and
            // fails the test. Triangles that fail are still rasterized, because walls block the
            // way and ceilings limit the headroom.
            const bool walkable = Normalized(Cross(b - a, c - a)).y >= flatness;
            Require(rcRasterizeTriangle(&context, &a.x, &b.x, &c.x, walkable ? RC_WALKABLE_AREA : RC_NULL_AREA, *solid,
                                        climb));
        }
        // The order matters. The first filter makes low obstacles such as kerbs walkable, and the
        // second takes away what lacks headroom; the other way round, the first could bring back
        // spans that the second had ruled out.
        rcFilterLowHangingWalkableObstacles(&context, climb, *solid);
        rcFilterWalkableLowHeightSpans(&context, headroom, *solid);

        Owned<rcCompactHeightfield, rcFreeCompactHeightfield> surface(rcAllocCompactHeightfield());
        Require(rcBuildCompactHeightfield(&context, headroom, climb, *solid, *surface));
        return surface;
    }

    Bytes Pack(int tile, const rcPolyMesh& polygons, const rcPolyMeshDetail& heights) const {
        dtNavMeshCreateParams params{};
        params.verts = polygons.verts;
        params.vertCount = polygons.nverts;
        params.polys = polygons.polys;
        params.polyAreas = polygons.areas;
        // Still zero here, as Recast leaves them to its caller; FlagIslands sets them in the
        // finished mesh.
        params.polyFlags = polygons.flags;
        params.polyCount = polygons.npolys;
        params.nvp = polygons.nvp;
        params.detailMeshes = heights.meshes;
        params.detailVerts = heights.verts;
        params.detailVertsCount = heights.nverts;
        params.detailTris = heights.tris;
        params.detailTriCount = heights.ntris;
        // Column and row must be split as in Rasterize, since Detour finds a tile's neighbours by
        // these coordinates.
        params.tileX = tile % columns;
        params.tileY = tile / columns;
        std::ranges::copy(polygons.bmin, params.bmin);
        std::ranges::copy(polygons.bmax, params.bmax);
        params.walkableHeight = settings.agentHeight;
        params.walkableRadius = settings.agentRadius;
        params.walkableClimb = settings.stepHeight;
        params.cs = settings.cellSize;
        params.ch = settings.cellHeight;
        params.buildBvTree = true;

        unsigned char* data = nullptr;
        int size = 0;
        // More polygons than this would not fit the bits that a reference has for their index.
        Require(polygons.npolys <= Params().maxPolys && dtCreateNavMeshData(&params, &data, &size));
        const Owned<unsigned char, dtFree> owner(data);
        return {data, data + size};
    }

    std::span<const Vector3> vertices;
    std::span<const std::uint32_t> indices;
    NavMeshSettings settings;
    Bounds bounds;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<std::size_t>> trianglesOfTile;  ///< Positions in `indices`.
};

struct Island {
    std::vector<dtPolyRef> polygons;
    float area = 0;
};

// Sums a fan of triangles around corner 0, in three dimensions, so a slope counts with its full
// surface. A rectangle of 4 by 3 gives 6 + 6.
float AreaOf(const dtMeshTile& tile, const dtPoly& polygon) {
    const auto corner = [&](int index) { return glm::make_vec3(&tile.verts[polygon.verts[index] * 3]); };
    float area = 0;
    for (int index = 2; index < polygon.vertCount; ++index) {
        area += Length(Cross(corner(index - 1) - corner(0), corner(index) - corner(0))) / 2;
    }
    return area;
}

Island Flood(const dtNavMesh& mesh, dtPolyRef start, std::unordered_set<dtPolyRef>& seen) {
    Island island{{start}};
    // The list is both the result and the queue: neighbours are appended while it is walked, hence
    // the index, which survives reallocation. The caller has already put the start in `seen`, so
    // no polygon enters twice.
    for (std::size_t next = 0; next < island.polygons.size(); ++next) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* polygon = nullptr;
        mesh.getTileAndPolyByRefUnsafe(island.polygons[next], &tile, &polygon);
        island.area += AreaOf(*tile, *polygon);
        for (unsigned link = polygon->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            if (seen.insert(tile->links[link].ref).second) island.polygons.push_back(tile->links[link].ref);
        }
    }
    return island;
}

/// Largest first.
std::vector<Island> FindIslands(const dtNavMesh& mesh) {
    std::vector<Island> islands;
    std::unordered_set<dtPolyRef> seen;
    for (int index = 0; index < mesh.getMaxTiles(); ++index) {
        const dtMeshTile* tile = mesh.getTile(index);
        // A slot without a header holds no tile.
        for (int polygon = 0; tile->header && polygon < tile->header->polyCount; ++polygon) {
            const dtPolyRef start = mesh.getPolyRefBase(tile) | polygon;
            if (seen.insert(start).second) islands.push_back(Flood(mesh, start, seen));
        }
    }
    std::ranges::stable_sort(islands, std::greater(), &Island::area);
    return islands;
}

/// The largest islands get a flag each and the others share the last one; a polygon without a flag is never found.
void FlagIslands(dtNavMesh& mesh, float minArea) {
    const std::vector<Island> islands = FindIslands(mesh);
    if (islands.empty() || islands.front().area < minArea) Fail("nothing is walkable");
    for (int rank = 0; rank < std::ssize(islands); ++rank) {
        // Ranks 0, 1 and 2 get 1, 2 and 4; rank 15 and all after it get 32768, the highest of the
        // 16 bits. Zero matches no filter, not even kAnyIsland.
        const int flag = islands[rank].area < minArea ? 0 : 1 << std::min(rank, kIslandFlags - 1);
        for (const dtPolyRef polygon : islands[rank].polygons) mesh.setPolyFlags(polygon, flag);
    }
}

}  // namespace

Bytes BuildNavMesh(std::span<const Vector3> vertices, std::span<const std::uint32_t> indices,
                   const NavMeshSettings& settings) {
    if (indices.empty()) Fail("nothing is walkable");
    const TileGrid grid(vertices, indices, settings);
    const Detour::Mesh mesh = Detour::MakeMesh(grid.Params());

    std::vector<Bytes> tiles(grid.Count());
    // Each job writes only its own element of a vector that is already at full size, so they need
    // no lock. Adding changes the shared mesh and waits until all are built; it goes by index,
    // whichever job finished first.
    Jobs::ParallelFor(tiles.size(), 2, [&](std::size_t tile) { tiles[tile] = grid.Build(static_cast<int>(tile)); });
    for (const Bytes& tile : tiles) {
        if (!tile.empty()) Detour::AddTile(*mesh, tile);
    }
    FlagIslands(*mesh, settings.minIslandArea);
    return Detour::WriteMesh(*mesh);
}

}  // namespace Torvane::Engine
