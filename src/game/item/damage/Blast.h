#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

class NetworkedEntity;

/// An explosion on the server.
struct Blast {
    Vector3 position{};
    float radius = 0;
    int maxDamage = 0;            ///< At the centre; it fades to nothing at the radius.
    Ref<NetworkedEntity> owner;   ///< Gets the credit; may be empty.
    Ref<NetworkedEntity> spared;  ///< What explodes, if it could be hurt itself.
    bool breaksDoors = false;

    /// Hurts each living entity once for every one of its colliders inside the sphere. Walls give no cover.
    void Apply() const;
};

}  // namespace Torvane
