#pragma once

#include "engine/graphics/MeshRenderer.h"

namespace Torvane::Engine {

/// A mesh that follows bones. Giving it the bones of another skeleton, by name, dresses that one in it.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    static void Describe(Fields<SkinnedMeshRenderer>& fields);

    void Submit(RenderQueue& queue) override;

    /// The joints of the model's skin, in its order. What is bound to an empty one stays with the renderer's object.
    std::vector<Ref<Transform>> bones;

private:
    int skin = 0;
};

}  // namespace Torvane::Engine
