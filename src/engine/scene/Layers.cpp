/*
 * Keeps the current runtime's table of layer names, in which a name's index is its layer number,
 * and turns lists of names into bit masks.
 */
#include "engine/scene/Layers.h"

#include "engine/base/Error.h"
#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) mask = mask | Of(Layers::Current().Find(name));
    return mask;
}

Layers& Layers::Current() { return Runtime::Current().Service<Layers>(); }

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) Fail("layer \"{}\" has the number {}", name, layer);
    names[layer] = std::move(name);
}

int Layers::Find(std::string_view name) const {
    const auto found = std::ranges::find(names, name);
    // Undefined slots hold empty strings, so an empty name would match the first of them; it is
    // refused instead.
    if (name.empty() || found == names.end()) Fail("unknown layer \"{}\"", name);
    return static_cast<int>(found - names.begin());
}

}  // namespace Torvane::Engine
