/*
 * Gives the shared streaming its client-side anchor by refilling the anchor list before each
 * check, and labels its log lines.
 */
#pragma once

#include "game/network/streaming/ObjectManagerBase.h"

namespace Torvane {

/// Streams around the main camera.
class ObjectManagerClient final : public ObjectManagerBase {
private:
    void FindAnchors() override;
    void WarnOfMissingPrefab(std::string_view name) const override;
    std::string_view LogName() const override { return "ObjectManagerClient"; }
};

}  // namespace Torvane
