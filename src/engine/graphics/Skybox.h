#pragma once

#include "engine/graphics/Drawable.h"

namespace Torvane::Engine {

class Light;

/// A sky that shows what it is told and steers nothing, unlike a SkyController.
class Skybox final : public Drawable {
public:
    static void Describe(Fields<Skybox>& fields);

    void Submit(RenderQueue& queue) override;

    Ref<Light> sun;                 ///< Its disc stands where this shines from.
    float atmosphereThickness = 1;  ///< Near 0 the sky is black and starry; above 1 it reddens.
    Color groundColor = kWhite;     ///< At the horizon.
    Color cloudColor = kWhite;
    float cloudAlpha = 0;  ///< From a clear sky at 0 to a closed one at about 1.2.
};

}  // namespace Torvane::Engine
