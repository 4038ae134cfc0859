#pragma once

#include "engine/graphics/Drawable.h"

namespace Torvane::Engine {

/// A soft dark spot on the scenery under its object. It keeps a moving thing on the ground when there are no shadows.
class BlobShadow final : public Drawable {
public:
    static void Describe(Fields<BlobShadow>& fields);

    void Submit(RenderQueue& queue) override;

private:
    float radius = 0.6f;
    float opacity = 0.5f;
    float reach = 3;  ///< The height at which it has faded.
    LayerMask ground = kAllLayers;
};

}  // namespace Torvane::Engine
