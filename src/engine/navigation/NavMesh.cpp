/*
 * Loads a mesh from an asset's bytes, ties one query object to it, and finds the walkable place
 * nearest to a point. An instance that did not come from Load has no mesh to search.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMeshQuery.h>

#include "engine/base/Error.h"
#include "engine/content/ContentLibrary.h"
#include "engine/navigation/DetourMesh.h"

namespace Torvane::Engine {
namespace {

constexpr int kSearchNodes = 4096;  ///< Bounds one search; a longer path is found piece by piece.
constexpr float kSearchRanges[] = {2, 8, 32, 128, 512, 4096};

}  // namespace

struct NavMesh::Data {
    Detour::Mesh mesh;
    dtNavMeshQuery query;
};

NavMesh::NavMesh() : data(std::make_unique<Data>()) {}

NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::Load(const AssetFile& file) {
    auto loaded = std::make_shared<NavMesh>();
    loaded->data->mesh = Detour::ReadMesh(file.bytes);
    if (dtStatusFailed(loaded->Query().init(loaded->data->mesh.get(), kSearchNodes))) Fail("out of memory");
    return loaded;
}

std::optional<NavMesh::Place> NavMesh::Nearest(Vector3 point, Islands islands) const {
    if (!IsFinite(point)) return std::nullopt;
    dtQueryFilter filter;
    filter.setIncludeFlags(islands);
    // Small boxes are cheap to search, so the reach grows until one holds a polygon of the wanted
    // islands. With the nearest one 10 units off along one axis, 2 and 8 find nothing and 32 does.
    for (const float range : kSearchRanges) {
        const Vector3 reach(range);
        Place place;
        Query().findNearestPoly(&point.x, &reach.x, &filter, &place.polygon, &place.point.x);
        if (place.polygon == 0) continue;
        data->mesh->getPolyFlags(place.polygon, &place.island);
        return place;
    }
    return std::nullopt;
}

dtNavMeshQuery& NavMesh::Query() const { return data->query; }

}  // namespace Torvane::Engine
