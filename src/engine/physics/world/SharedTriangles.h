#pragma once

#include "engine/content/Asset.h"
#include "engine/physics/geometry/Shape.h"
#include "engine/physics/geometry/TriangleSet.h"

namespace Torvane::Engine {

/// Lets all colliders made from the same piece of an asset use one search index, for as long as any of them lives.
class SharedTriangles {
public:
    using Triangles = std::shared_ptr<const Geometry::TriangleSet>;

    static Triangles Get(const AssetHandle& asset, std::string_view piece, const std::function<Triangles()>& make) {
        if (asset.Key().empty()) return make();
        auto& known = Runtime::Current().Service<SharedTriangles>().byName[fmt::format("{}#{}", asset.Key(), piece)];
        Triangles triangles = known.lock();
        if (!triangles) known = triangles = make();
        return triangles;
    }

private:
    StringMap<Triangles::weak_type> byName;
};

}  // namespace Torvane::Engine
