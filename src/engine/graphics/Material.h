#pragma once

#include <memory>
#include <string>

#include "engine/scene/Fields.h"

namespace Torvane::Engine {

class Texture;

/// How a part of a mesh takes the light. One that is named "water" ripples and mirrors the sky.
struct Material {
    static void Describe(Fields<Material>& fields);

    std::string name;
    Color color = kWhite;  ///< Multiplies the vertex colours. Below alpha 1 it is seen through; at 0 it is not drawn.
    float glow = 0;        ///< Light of its own, as a multiple of its colour.
    float shine = 0;       ///< 0..1.
    bool transparent = false;  ///< Blends even at alpha 1, for the sake of its vertices or its texture.
    bool doubleSided = false;
    std::shared_ptr<const Texture> texture;
    Vector2 tiling{1, 1};
};

}  // namespace Torvane::Engine
