#pragma once

#include "engine/scene/Fields.h"

namespace Torvane::Engine {

/// The contents of "Settings/Physics".
struct PhysicsSettings {
    using LayerSets = std::pair<LayerMask, LayerMask>;

    static void Describe(Fields<PhysicsSettings>& fields);
    /// That of the current runtime's content, or the defaults where there is none.
    static PhysicsSettings Load();

    /// For each layer, the layers that it meets.
    std::array<LayerMask, kLayerCount> CollisionMatrix() const;

    Vector3 gravity{0, -9.81f, 0};
    /// No layer of the first set meets one of the second.
    std::vector<LayerSets> apart;
    /// The layers of the first set meet none but those of the second.
    std::vector<LayerSets> only;
};

}  // namespace Torvane::Engine
