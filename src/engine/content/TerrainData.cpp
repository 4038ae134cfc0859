/*
 * Reads and writes the binary terrain format and answers questions about the ground at a point.
 * Load and Serialize must agree on the order: magic, grid, tree kinds, trees. While loading, bad
 * values only mark the reader as failed, and Load throws at the end. The queries clamp x and z to
 * the grid, so points outside get the values of the edge.
 */
#include "engine/content/TerrainData.h"

namespace Torvane::Engine {
namespace {

constexpr std::uint32_t kMagic = 0x31525254;  // "TRR1"
constexpr std::size_t kLongestKey = 255;
// What one sample takes in the file, for the size check in ReadGrid.
constexpr std::size_t kBytesPerSample = sizeof(float) + sizeof(VertexColor);

float ReadFinite(ByteReader& reader) {
    const float value = reader.ReadFloat();
    if (!std::isfinite(value)) reader.MarkFailed();
    return value;
}

void ReadGrid(ByteReader& reader, TerrainData& terrain) {
    terrain.resolution = reader.ReadU16();
    terrain.cellSize = ReadFinite(reader);
    // Widened before multiplying, because 65535 * 65535 does not fit an int.
    const std::size_t samples = static_cast<std::size_t>(terrain.resolution) * terrain.resolution;
    // Fewer than 4 samples means a side shorter than 2, which has no cell. The queries divide by
    // cellSize, so it must be positive. Comparing with the bytes that remain comes before the
    // resizing, so a damaged resolution cannot ask for billions of samples.
    if (samples < 4 || terrain.cellSize <= 0 || samples * kBytesPerSample > reader.Remaining())
        return reader.MarkFailed();
    terrain.heights.resize(samples);
    terrain.colors.resize(samples);
    for (float& height : terrain.heights) height = ReadFinite(reader);
    for (VertexColor& color : terrain.colors) {
        for (std::uint16_t& channel : color) channel = reader.ReadU16();
    }
}

void ReadTrees(ByteReader& reader, TerrainData& terrain) {
    for (int count = reader.ReadU16(); count > 0 && !reader.Failed(); --count) {
        // Braces evaluate their items from left to right, which makes these reads follow the
        // file's order; the arguments of an ordinary call would not promise that.
        terrain.treeKinds.push_back(
            {Asset<Model>(reader.ReadText(kLongestKey)), ReadFinite(reader), ReadFinite(reader)});
    }
    for (std::uint32_t count = reader.ReadU32(); count > 0 && !reader.Failed(); --count) {
        terrain.trees.push_back({{ReadFinite(reader), ReadFinite(reader), ReadFinite(reader)},
                                 ReadFinite(reader),
                                 ReadFinite(reader),
                                 reader.ReadU16()});
        // `kind` is an index into treeKinds, which is why the kinds are read before the trees.
        if (terrain.trees.back().kind >= terrain.treeKinds.size()) reader.MarkFailed();
    }
}

}  // namespace

std::shared_ptr<TerrainData> TerrainData::Load(const AssetFile& file) {
    ByteReader reader(file.bytes);
    if (reader.ReadU32() != kMagic) Fail("not a terrain");
    auto terrain = std::make_shared<TerrainData>();
    ReadGrid(reader, *terrain);
    ReadTrees(reader, *terrain);
    if (reader.Failed()) Fail("the terrain is damaged");
    return terrain;
}

Bytes TerrainData::Serialize(const std::vector<std::string>& modelKeys) const {
    ByteWriter writer;
    writer.WriteU32(kMagic);
    writer.WriteU16(static_cast<std::uint16_t>(resolution));
    writer.WriteFloat(cellSize);
    for (const float height : heights) writer.WriteFloat(height);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // `at` throws if there are fewer colours than heights, so no file is written with samples
        // missing. The same goes for modelKeys below.
        for (const std::uint16_t channel : colors.at(i)) writer.WriteU16(channel);
    }
    writer.WriteU16(static_cast<std::uint16_t>(treeKinds.size()));
    for (std::size_t i = 0; i < treeKinds.size(); ++i) {
        writer.WriteText(modelKeys.at(i), kLongestKey);
        writer.WriteFloat(treeKinds[i].trunkRadius);
        writer.WriteFloat(treeKinds[i].trunkHeight);
    }
    writer.WriteU32(static_cast<std::uint32_t>(trees.size()));
    for (const TreeInstance& tree : trees) {
        for (const float value : {tree.position.x, tree.position.y, tree.position.z, tree.yaw, tree.scale}) {
            writer.WriteFloat(value);
        }
        writer.WriteU16(tree.kind);
    }
    return writer.Data();
}

float TerrainData::HeightAt(float x, float z) const {
    const float column = Clamp(x, 0, Size()) / cellSize;
    const float row = Clamp(z, 0, Size()) / cellSize;
    const int left = static_cast<int>(column);
    const int near = static_cast<int>(row);
    const float u = column - static_cast<float>(left);
    const float v = row - static_cast<float>(near);
    const float right = Sample(left + 1, near);
    const float far = Sample(left, near + 1);
    // The weights add up to 1 in both triangles. At u = v = 0.25 they are 0.5 for the near left
    // corner and 0.25 each for right and far; at u = v = 0.75 the opposite corner gets the 0.5. On
    // the diagonal both formulas give right * u + far * v, so the surface has no step.
    if (u + v <= 1) return Sample(left, near) * (1 - u - v) + right * u + far * v;
    return Sample(left + 1, near + 1) * (u + v - 1) + right * (1 - v) + far * (1 - u);
}

float TerrainData::GrassAt(float x, float z) const {
    // A terrain without colours has grass everywhere.
    if (colors.empty()) return 1;
    const float column = Clamp(x, 0, Size()) / cellSize;
    const float row = Clamp(z, 0, Size()) / cellSize;
    // Stops one short of the last sample, since the lambda indexes without clamping. With 5
    // samples a side, the far edge has column 4, so left is 3 and u is 1.
    const int left = std::min(static_cast<int>(column), resolution - 2);
    const int near = std::min(static_cast<int>(row), resolution - 2);
    const auto alpha = [&](int dx, int dz) {
        return static_cast<float>(colors[(near + dz) * resolution + left + dx][3]) / 65535;
    };
    const float u = column - static_cast<float>(left);
    return Lerp(Lerp(alpha(0, 0), alpha(1, 0), u), Lerp(alpha(0, 1), alpha(1, 1), u), row - static_cast<float>(near));
}

Vector3 TerrainData::NormalAt(float x, float z) const {
    const float reach = cellSize / 2;
    // The two points lie one cellSize apart, so that is the y part. Ground that rises by 1 along x
    // over a cell of 1 gives (-1, 1, 0) before normalizing.
    return Normalized(Vector3{HeightAt(x - reach, z) - HeightAt(x + reach, z), cellSize,
                              HeightAt(x, z - reach) - HeightAt(x, z + reach)});
}

}  // namespace Torvane::Engine
