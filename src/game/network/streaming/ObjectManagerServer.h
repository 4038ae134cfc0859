#pragma once

#include "game/network/streaming/ObjectManagerBase.h"

namespace Torvane {

/// Streams around the chunk loaders, which the server world hands it. A static networked object in an unloaded chunk
/// is inactive, and so is left out of the snapshots.
class ObjectManagerServer final : public ObjectManagerBase {
private:
    void OnRestored(GameObject& object) override;
    void WarnOfMissingPrefab(std::string_view name) const override;
    std::string_view LogName() const override { return "ObjectManagerServer"; }
};

}  // namespace Torvane
