/*
 * Builds Detour navigation meshes and converts them to and from a file: magic number, checksum,
 * then a body of mesh parameters and length-prefixed tiles. ReadMesh verifies the checksum before
 * it parses the body, then goes through MakeMesh and AddTile.
 */
#include "engine/navigation/DetourMesh.h"

#include "engine/base/Error.h"

namespace Torvane::Engine::Detour {
namespace {

constexpr std::uint32_t kMagic = 0x3156414e;  // "NAV1"
constexpr int kMaxTiles = 1 << 14;

/// The library trusts the indices inside a tile, so a damaged file must be caught before it gets there.
std::uint64_t Checksum(ByteView bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

}  // namespace

Mesh MakeMesh(const dtNavMeshParams& params) {
    Mesh mesh(dtAllocNavMesh());
    // The count is tested first, so init never sees one outside 1 to 16384.
    if (params.maxTiles < 1 || params.maxTiles > kMaxTiles || dtStatusFailed(mesh->init(&params))) {
        Fail("a navigation mesh cannot have {} tiles", params.maxTiles);
    }
    return mesh;
}

void AddTile(dtNavMesh& mesh, ByteView tile) {
    if (tile.size() < sizeof(dtMeshHeader)) Fail("a navigation tile is cut short");
    // The mesh keeps a tile's memory and links it in place, so it gets its own copy, from the
    // allocator that dtFree matches. Until addTile succeeds the copy is still ours to free.
    Owned<unsigned char, dtFree> copy(static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM)));
    std::ranges::copy(tile, copy.get());
    if (dtStatusFailed(mesh.addTile(copy.get(), static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        Fail("a navigation tile does not fit its mesh");
    }
    (void)copy.release();  // The mesh frees it now.
}

Bytes WriteMesh(const dtNavMesh& mesh) {
    ByteWriter body;
    const dtNavMeshParams& params = *mesh.getParams();
    for (const float coordinate : params.orig) body.WriteFloat(coordinate);
    // One number serves for width and height, as tiles are square here; ReadMesh assigns it to
    // both.
    body.WriteFloat(params.tileWidth);
    body.WriteI32(params.maxTiles);
    body.WriteI32(params.maxPolys);
    for (int index = 0; index < mesh.getMaxTiles(); ++index) {
        const dtMeshTile& tile = *mesh.getTile(index);
        // A slot without a header is empty. Skipped slots leave no trace in the file.
        if (!tile.header) continue;
        body.WriteU32(tile.dataSize);
        body.WriteBytes({tile.data, static_cast<std::size_t>(tile.dataSize)});
    }

    ByteWriter file;
    file.WriteU32(kMagic);
    file.WriteU64(Checksum(body.Data()));
    file.WriteBytes(body.Data());
    return file.Data();
}

Mesh ReadMesh(ByteView file) {
    ByteReader reader(file);
    if (reader.ReadU32() != kMagic) Fail("not a navigation mesh");
    const std::uint64_t checksum = reader.ReadU64();
    // The sum covers all that follows it, so parameters and tile lengths are checked too.
    if (reader.Failed() || checksum != Checksum(file.subspan(reader.Position())))
        Fail("the navigation mesh is damaged");

    dtNavMeshParams params{};
    for (float& coordinate : params.orig) coordinate = reader.ReadFloat();
    params.tileWidth = params.tileHeight = reader.ReadFloat();
    params.maxTiles = reader.ReadI32();
    params.maxPolys = reader.ReadI32();
    Mesh mesh = MakeMesh(params);
    while (reader.Remaining() > 0) AddTile(*mesh, reader.ReadBytes(reader.ReadU32()));
    return mesh;
}

}  // namespace Torvane::Engine::Detour
