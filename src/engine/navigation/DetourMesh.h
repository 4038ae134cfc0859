#pragma once

#include <DetourNavMesh.h>

#include <glm/gtc/type_ptr.hpp>
#include <memory>

#include "engine/base/ByteStream.h"
#include "engine/base/Math.h"

/// The path library's mesh and its file form. Only this module's sources include this header.
///
/// A polygon's flags name its island: the connected patch that it belongs to. A search that admits only the walker's
/// own island never floods the whole mesh in pursuit of a goal on a roof.
namespace Torvane::Engine::Detour {

template <auto Free>
struct Freer {
    void operator()(auto* object) const { Free(object); }
};

/// Owns an object that the library allocated and that `Free` releases.
template <class T, auto Free>
using Owned = std::unique_ptr<T, Freer<Free>>;

using Mesh = Owned<dtNavMesh, dtFreeNavMesh>;

/// These throw on what the library refuses.
Mesh MakeMesh(const dtNavMeshParams& params);
void AddTile(dtNavMesh& mesh, ByteView tile);

Bytes WriteMesh(const dtNavMesh& mesh);
Mesh ReadMesh(ByteView file);

}  // namespace Torvane::Engine::Detour
