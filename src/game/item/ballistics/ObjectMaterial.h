#pragma once

#include <cstdint>

#include "engine/audio/Footsteps.h"
#include "engine/scene/Component.h"

namespace Torvane {

enum class MaterialType : std::int32_t { NONE, CONCERET, WOOD, METAL, DIRT, GRASS, GRAVEL, SAND, TREE };

/// Says what the surface of its object's colliders is made of, for the effects of what strikes it.
class ObjectMaterial final : public Engine::Component, public Engine::Surface {
public:
    static void Describe(Engine::Fields<ObjectMaterial>& fields) {
        fields("materialType", &ObjectMaterial::materialType);
    }

    MaterialType GetMaterialType() const { return materialType; }
    std::string_view SurfaceName() const override;

    MaterialType materialType = MaterialType::NONE;
};

}  // namespace Torvane
