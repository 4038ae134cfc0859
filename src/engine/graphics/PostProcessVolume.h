#pragma once

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Lighting.h"

namespace Torvane::Engine {

/// Effects over the whole picture of every camera.
class PostProcessVolume final : public Drawable {
public:
    static void Describe(Fields<PostProcessVolume>& fields);

    void Submit(RenderQueue& queue) override;

    Vignette vignette;
};

}  // namespace Torvane::Engine
