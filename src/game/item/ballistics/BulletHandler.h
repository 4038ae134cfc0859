#pragma once

#include <vector>

#include "game/core/Side.h"
#include "game/item/ballistics/BulletData.h"

namespace Torvane {

/// The bullets of one world and, on a client, the pool of tracers that the local player's bullets take turns with.
class BulletHandler final : public Engine::Object {
public:
    explicit BulletHandler(Side side);

    /// The bullet makes its first step at once, so a near target is hit in the tick of the shot.
    void Add(BulletData bullet);
    /// Once per player tick.
    void Step();

    std::size_t GetBulletCount() const { return bulletDatas.size(); }

private:
    Ref<Engine::TrailRenderer> TakeOldestTracer();
    /// Steps the bullet and, when it is finished, gives its tracer back.
    bool Advance(BulletData& bullet);

    std::vector<BulletData> bulletDatas;
    std::vector<Ref<Engine::TrailRenderer>> tracers;
    std::size_t currentTracerIndex = 0;
};

}  // namespace Torvane
