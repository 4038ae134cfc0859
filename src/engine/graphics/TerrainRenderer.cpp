/*
 * Cuts a height field into square tiles, builds the ground of each in several forms of falling
 * detail, and sorts the plants into the tiles they stand on. All this happens in the first Submit
 * that finds a terrain, and later ones only choose what to show. Everything is stored relative to
 * the terrain's own origin and the object's position is added while drawing, so the terrain can
 * move without being rebuilt.
 */
#include "engine/graphics/TerrainRenderer.h"

#include "engine/content/TerrainData.h"
#include "engine/graphics/Meadow.h"
#include "engine/graphics/PreparedMesh.h"

namespace Torvane::Engine {
namespace {

// Has to be a multiple of every step up to kCoarsestStep, or a coarse form would stop short of the
// tile's rim. Step 1 gives 33 vertices along an edge, step 8 gives 5.
constexpr int kTileCells = 32;
constexpr int kCoarsestStep = 8;
/// Even where it is flat, a coarse tile loses colour. Each unit of the length of its cells counts as this much error.
constexpr float kColorError = 0.1f;
/// How much the brightness of neighbouring triangles and plants differs, which gives the ground its facets.
constexpr float kFacetContrast = 0.16f;
constexpr float kPlantContrast = 0.14f;
/// Plants are many, so they give way to the distance sooner than other things: as if they were this much smaller.
constexpr float kPlantModesty = 0.45f;

/// 0..1, the same for the same place.
float Scatter(int x, int z) { return RandomSource(std::uint64_t(x) << 32 | std::uint32_t(z)).Value(); }

/// Makes one form of a tile from every `step`th sample.
class GroundBuilder {
public:
    GroundBuilder(const TerrainData& data, glm::ivec2 corner, int step)
        : data(data), corner(corner), step(step), side(kTileCells / step + 1) {}

    // Hands the finished form over at the end, so a builder is good for one call.
    std::unique_ptr<RenderMesh> Build() {
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) AddVertex(SampleOf(x, z));
        for (int z = 0; z + 1 < side; ++z) {
            for (int x = 0; x + 1 < side; ++x) {
                // A triangle takes the light of its last vertex, so the two of a cell end on different ones.
                AddTriangle(At(x, z + 1), At(x + 1, z), At(x, z));
                AddTriangle(At(x + 1, z), At(x, z + 1), At(x + 1, z + 1));
            }
        }
        // The finest form shows the samples themselves and has no error. With cells of 1 unit,
        // step 8 counts as at least 0.8, however flat the ground.
        form->error = step == 1 ? 0 : std::max(HeightError(), kColorError * data.cellSize * static_cast<float>(step));
        AddSkirt();
        form->EndPart();
        return std::move(form);
    }

private:
    // The last tiles may reach past the terrain. Their surplus vertices fall together on the last
    // sample, and the triangles between them shrink to nothing. With a resolution of 50, sample 52
    // becomes 49.
    glm::ivec2 SampleOf(int x, int z) const { return glm::min(corner + glm::ivec2(x, z) * step, data.resolution - 1); }
    std::uint32_t At(int x, int z) const { return z * side + x; }
    float Height(int x, int z) const { return form->vertices[At(x, z)].position.y; }

    void AddVertex(glm::ivec2 sample) {
        const int x = sample.x, z = sample.y;
        RenderMesh::Vertex& vertex = form->vertices.emplace_back();
        vertex.position = Vector3(x * data.cellSize, data.Sample(x, z), z * data.cellSize);
        // The slope is taken across the two neighbouring samples, whatever the step, so a vertex
        // keeps its normal in each form it appears in. At the rim this asks Sample for places one
        // step outside the terrain.
        vertex.SetNormal(Normalized(Vector3(data.Sample(x - 1, z) - data.Sample(x + 1, z), 2 * data.cellSize,
                                            data.Sample(x, z - 1) - data.Sample(x, z + 1))));
        const Vector3 color = data.colors.empty() ? kOne : Vector3(ToLinear(data.colors[z * data.resolution + x]));
        // The alpha carries the facet's brightness, from 0.84 to 1. It hangs on the sample and not
        // on the vertex's index, so tiles that share a sample agree on it.
        vertex.SetColor({color, 1 - kFacetContrast * Scatter(x, z)});
        form->bounds.Add(vertex.position);
    }

    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        form->indices.insert(form->indices.end(), {a, b, c});
    }

    // Finds the largest gap between this form and the full samples by blending the four corners of
    // the coarse cell around each sample. With step 4, x = 6 lies in column 1 at t.x = 0.5. The
    // loops stop before the far rim, so `column + 1` stays within the grid.
    float HeightError() const {
        float error = 0;
        for (int z = 0; z < kTileCells; ++z) {
            for (int x = 0; x < kTileCells; ++x) {
                const int column = x / step, row = z / step;
                const Vector2 t = Vector2(x % step, z % step) / static_cast<float>(step);
                const float shown = Lerp(Lerp(Height(column, row), Height(column + 1, row), t.x),
                                         Lerp(Height(column, row + 1), Height(column + 1, row + 1), t.x), t.y);
                error = std::max(error, std::abs(shown - data.Sample(corner.x + x, corner.y + z)));
            }
        }
        return error;
    }

    /// A wall hanging from the rim fills the cracks between tiles of different forms.
    void AddSkirt() {
        const int last = side - 1;
        // Half of the coarsest cell's width, which is 4 cells. All forms use the same depth.
        const float depth = data.cellSize * kCoarsestStep / 2;
        for (int i = 0; i < last; ++i) {
            // The edges run round the rim in one direction, so that the walls face outwards like
            // the ground faces up. Swapping a pair would turn its wall inside out.
            const std::pair<std::uint32_t, std::uint32_t> edges[] = {{At(i, 0), At(i + 1, 0)},
                                                                     {At(last, i), At(last, i + 1)},
                                                                     {At(i + 1, last), At(i, last)},
                                                                     {At(0, i + 1), At(0, i)}};
            for (const auto& [from, to] : edges) {
                const auto below = static_cast<std::uint32_t>(form->vertices.size());
                // Each vertex is copied before it is appended, because growing the vector may move
                // the one it is copied from. The copy keeps the rim's normal and colour, so the
                // wall looks like the ground above it.
                for (const std::uint32_t top : {from, to})
                    form->vertices.emplace_back(RenderMesh::Vertex(form->vertices[top])).position.y -= depth;
                AddTriangle(from, to, below);
                AddTriangle(to, below + 1, below);
            }
        }
    }

    const TerrainData& data;
    glm::ivec2 corner{};
    int step;
    int side;  ///< Vertices along an edge.
    std::unique_ptr<RenderMesh> form = std::make_unique<RenderMesh>();
};

Bounds Moved(const Bounds& box, Vector3 offset) { return {box.min + offset, box.max + offset}; }

}  // namespace

// What is built from one terrain: the tiles with their ground and plants, the models of the
// plants, and the meadow.
struct TerrainRenderer::Tiles {
    struct Plant {
        Matrix4 placement{1};
        Bounds bounds;
        Color tint;
        int kind;
    };

    struct Tile {
        std::unique_ptr<RenderMesh> ground;
        std::vector<Plant> plants;
        Bounds plantBounds;
    };

    // Rounds the number of cells, one less than the samples, up to whole tiles: 65 samples make 2
    // tiles a row, 66 make 3. It needs a resolution of at least 2.
    explicit Tiles(const TerrainData& data) : perRow((data.resolution - 2) / kTileCells + 1), list(perRow * perRow) {
        for (int index = 0; index < std::ssize(list); ++index) {
            // Points to the slot for the next form. After each build it moves on to that form's
            // `coarser`, which chains steps 1, 2, 4 and 8, each owned by the finer one before it.
            std::unique_ptr<RenderMesh>* link = &list[index].ground;
            for (int step = 1; step <= kCoarsestStep; step *= 2) {
                *link = GroundBuilder(data, glm::ivec2(index % perRow, index / perRow) * kTileCells, step).Build();
                link = &(*link)->coarser;
            }
        }
        // The kinds come before the trees, since Add looks up the bounds of a tree's kind.
        for (const TreeKind& kind : data.treeKinds) kinds.emplace_back(kind.model);
        for (const TreeInstance& tree : data.trees) Add(tree, data.cellSize * kTileCells);
    }

    void Add(const TreeInstance& tree, float tileSize) {
        // A tree belongs to the one tile its position falls in, and one outside the terrain goes
        // to the nearest tile. With tiles of 32 units, x = 70 gives column 2.
        const glm::ivec3 cell = glm::clamp(glm::ivec3(tree.position / tileSize), 0, perRow - 1);
        Tile& tile = list[cell.z * perRow + cell.x];
        const Matrix4 placement = Compose(tree.position, Euler(0, tree.yaw, 0), Vector3(tree.scale));
        // A kind that does not exist throws here, which is why Submit can index without a check.
        const Bounds bounds = kinds.at(tree.kind).bounds.Transformed(placement);
        // Hangs on the rounded position alone, so a plant has the same shade each time. Green is
        // darkened less than red and blue.
        const float shade = kPlantContrast * Scatter(RoundToInt(tree.position.x), RoundToInt(tree.position.z));
        tile.plants.push_back({placement, bounds, {1 - shade, 1 - shade * 0.8f, 1 - shade}, tree.kind});
        tile.plantBounds.Add(bounds.min);
        tile.plantBounds.Add(bounds.max);
    }

    void Submit(RenderQueue& queue, const Tile& tile, Vector3 origin) const {
        if (const Bounds box = Moved(tile.ground->bounds, origin); queue.Shows(box)) {
            queue.AddPart(queue.FormFor(*tile.ground, box), 0, {.faceted = true},
                          {ToPlacement(Compose(origin, kIdentity, kOne))}, box, {});
        }
        // Plants can rise above the ground and lean over the tile's edge, so they are tested by
        // their own box even when the ground is out of view.
        const Bounds plants = Moved(tile.plantBounds, origin);
        if (!queue.Shows(plants)) return;
        // A tile wholly in view spares each of its plants the test against the edges of the view.
        const bool inView = queue.Encloses(plants);
        for (const Plant& plant : tile.plants) {
            const Bounds box = Moved(plant.bounds, origin);
            if (!queue.Shows(box, kPlantModesty, inView)) continue;
            Matrix4 placement = plant.placement;
            // The fourth column holds the translation, so adding to it moves the plant without a
            // full matrix product.
            placement[3] += Vector4(origin, 0);
            kinds[plant.kind].Submit(queue, placement, box, plant.tint);
        }
    }

    // Stays ahead of `list`, because members are initialised in this order and the list's size is
    // computed from it.
    int perRow;
    std::vector<Tile> list;
    std::vector<PreparedModel> kinds;
    Meadow meadow;
};

// The constructor and destructor are defined here, where Tiles is complete, because the unique_ptr
// in the header cannot delete an incomplete type.
TerrainRenderer::TerrainRenderer() = default;

TerrainRenderer::~TerrainRenderer() = default;

void TerrainRenderer::Describe(Fields<TerrainRenderer>& fields) { fields("terrain", &TerrainRenderer::terrain); }

void TerrainRenderer::Submit(RenderQueue& queue) {
    if (!terrain) return;
    if (!tiles) tiles = std::make_unique<Tiles>(*terrain);
    for (const Tiles::Tile& tile : tiles->list) tiles->Submit(queue, tile, GetTransform().Position());
    tiles->meadow.Submit(queue, *terrain, GetTransform().Position(), GetGameObject().Layer());
}

}  // namespace Torvane::Engine
