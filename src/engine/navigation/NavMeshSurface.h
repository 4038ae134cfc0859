#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

namespace Torvane::Engine {

class NavMesh;

/// Gives its scene a navigation mesh, which lies in world space wherever the object is. The mesh is loaded when it is
/// first asked about, so a client never reads it.
class NavMeshSurface final : public Component {
public:
    static void Describe(Fields<NavMeshSurface>& fields);

    void OnEnable() override;
    void OnDisable() override;

    Asset<NavMesh> mesh;
};

}  // namespace Torvane::Engine
