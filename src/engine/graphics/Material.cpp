/*
 * Gives each member of a material but its texture a name by which the field system can reach it.
 */
#include "engine/graphics/Material.h"

namespace Torvane::Engine {

void Material::Describe(Fields<Material>& fields) {
    fields("name", &Material::name);
    fields("color", &Material::color);
    fields("glow", &Material::glow);
    fields("shine", &Material::shine);
    fields("transparent", &Material::transparent);
    fields("doubleSided", &Material::doubleSided);
    fields("tiling", &Material::tiling);
}

}  // namespace Torvane::Engine
