#pragma once

#include <memory>
#include <optional>

#include "engine/base/Math.h"

class dtNavMeshQuery;

namespace Torvane::Engine {

struct AssetFile;

/// Where one can walk: the asset that BuildNavMesh makes.
class NavMesh {
public:
    /// A set of islands: patches of the mesh that do not connect.
    using Islands = std::uint16_t;
    static constexpr Islands kAnyIsland = 0xffff;

    struct Place {
        Vector3 point{};
        std::uint32_t polygon = 0;
        Islands island = 0;
    };

    static std::shared_ptr<NavMesh> Load(const AssetFile& file);
    NavMesh();
    ~NavMesh();

    std::optional<Place> Nearest(Vector3 point, Islands islands = kAnyIsland) const;
    dtNavMeshQuery& Query() const;

private:
    struct Data;

    std::unique_ptr<Data> data;
};

}  // namespace Torvane::Engine
