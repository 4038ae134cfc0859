/*
 * Reads the physics settings from the content and turns their layer rules into one mask of
 * partners for each layer.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/content/ContentLibrary.h"

namespace Torvane::Engine {

void PhysicsSettings::Describe(Fields<PhysicsSettings>& fields) {
    fields("gravity", &PhysicsSettings::gravity);
    fields("apart", &PhysicsSettings::apart);
    fields("only", &PhysicsSettings::only);
}

PhysicsSettings PhysicsSettings::Load() {
    constexpr std::string_view kKey = "Settings/Physics";
    ContentLibrary& content = ContentLibrary::Current();
    if (!content.Has(kKey)) return {};
    try {
        return FromJson<PhysicsSettings>(content.ReadJson(kKey), {.strict = true});
    } catch (const Error& error) {
        Fail("{}: {}", content.FileOf(kKey), error.what());
    }
}

std::array<LayerMask, kLayerCount> PhysicsSettings::CollisionMatrix() const {
    std::array<LayerMask, kLayerCount> matrix;
    matrix.fill(kAllLayers);
    // Clears both directions, which keeps the matrix symmetric: separating layer 1 from layer 2
    // takes 2 out of row 1 and 1 out of row 2.
    const auto separate = [&](LayerMask first, LayerMask second) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            if (first.Contains(layer)) matrix[layer] = matrix[layer] & ~second;
            if (second.Contains(layer)) matrix[layer] = matrix[layer] & ~first;
        }
    };
    for (const auto& [first, second] : apart) separate(first, second);
    // Meeting none but the partners is the same as being apart from all the rest, so a layer
    // missing from its own partners does not meet itself either.
    for (const auto& [layers, partners] : only) separate(layers, ~partners);
    return matrix;
}

}  // namespace Torvane::Engine
