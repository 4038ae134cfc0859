#pragma once

#include "engine/base/Strings.h"
#include "engine/scene/GameObject.h"
#include "game/core/Prelude.h"

namespace Torvane::Engine {
class SkinnedMeshRenderer;
}

namespace Torvane {

/// A body's bones by name, for dressing it in meshes that were made for a copy of its skeleton.
class BoneMap {
public:
    /// Takes in the bones of every skinned mesh at or below `body`. The first bone of a name wins.
    void Register(const GameObject& body);
    /// Makes the mesh follow this body. Returns the names of the bones that the body lacks, which are left unbound.
    std::vector<std::string> Bind(Engine::SkinnedMeshRenderer& mesh) const;

private:
    Engine::StringMap<Ref<Transform>> bones;
};

}  // namespace Torvane
