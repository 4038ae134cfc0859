#pragma once

#include "game/core/Prelude.h"
#include "game/network/streaming/WorldSnapshot.h"

namespace Torvane {

/// Marks an object that comes and goes with its chunk.
class ObjectInfo final : public Engine::Component {
public:
    static void Describe(Fields<ObjectInfo>& fields);

    ObjectState GetObjectState() const;

    float disableDistance = 300;  ///< A networked object's render distance. Streaming goes by chunks, not by this.
    /// Only deactivated when its chunk unloads, never destroyed.
    bool isDynamic = false;
    /// Its template's name in the `PrefabDatabase`.
    std::string myName;
};

}  // namespace Torvane
