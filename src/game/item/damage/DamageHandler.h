#pragma once

#include <memory>
#include <vector>

namespace Torvane {

class NetHitInfoBase;
struct HitInfo;

/// The shots that the server has seen one player fire and that no hit report has claimed yet.
class DamageHandler {
public:
    /// Also forgets the shots that are too old to be claimed.
    void Add(std::shared_ptr<NetHitInfoBase> record);

    /// Claims one bullet of the shot that a report names; null when there is none. A report that has waited long
    /// enough (`ticks` frames at the paced frame rate) settles for the nearest shot of the same item.
    std::shared_ptr<NetHitInfoBase> Get(const HitInfo& hitInfo, int ticks);

private:
    using Records = std::vector<std::shared_ptr<NetHitInfoBase>>;

    Records::iterator FindExact(const HitInfo& hitInfo);
    Records::iterator FindNearest(const HitInfo& hitInfo);

    Records pendingHitRegistrations;
};

}  // namespace Torvane
