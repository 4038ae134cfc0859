/*
 * Names a material by using its enum value as an index into a table, which must therefore keep the
 * order of MaterialType.
 */
#include "game/item/ballistics/ObjectMaterial.h"

namespace Torvane {

std::string_view ObjectMaterial::SurfaceName() const {
    constexpr std::string_view kNames[] = {"NONE",  "CONCERET", "WOOD", "METAL", "DIRT",
                                           "GRASS", "GRAVEL",   "SAND", "TREE"};
    const auto index = static_cast<std::size_t>(materialType);
    // A negative value turns into a huge index, so this one comparison catches it too: -1 and 9
    // both give NONE.
    return kNames[index < std::size(kNames) ? index : 0];
}

}  // namespace Torvane
