#pragma once

#include "game/core/Prelude.h"
#include "game/core/Side.h"
#include "game/network/snapshot/EntityDataContainer.h"
#include "game/network/world/TickTimer.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Torvane {

class BulletHandler;
class GameModeBase;
class NetHitInfoBase;
class NetworkedEntityLiving;
class NetworkedEntityPlayer;
class NetworkedObject;
struct BulletData;

/// One side's simulation of a match: it runs the fixed-rate player tick and the bullets, and makes networked objects.
class World : public Engine::Component {
public:
    World();
    ~World() override;

    void Init(GameModeBase& gameMode);
    void Start() override;
    void Update() override;

    virtual Side GetEffectiveSide() const = 0;
    /// Asked before a validated hit is applied; false vetoes it.
    virtual bool CheckDamage(NetworkedEntityLiving& entityVictim, NetworkedEntityPlayer& entityAttacker,
                             const NetHitInfoBase& serverHitInfo);
    /// Makes the object that the payload describes. An unknown entity id is logged and gives nothing.
    virtual Ref<NetworkedObject> InstantiateEntity(EntityDataContainer entityDataHolder) = 0;
    /// The object with that network id on this side, if any.
    virtual Ref<NetworkedObject> GetNetworkedObject(std::uint16_t networkID) const = 0;

    /// Counts up from 2. After 65,535 it starts over, skipping the ids that are in use.
    std::uint16_t NextID();

    void SpawnBullet(const BulletData& bulletData);
    /// Shows an effect for a few seconds, looking along the normal. `parent` may be empty.
    void SpawnFX(const Asset<Engine::Template>& effect, Vector3 hitPoint, Vector3 hitNormal, Ref<Transform> parent);
    /// The effect at that path and, near the camera, its " Sound" twin.
    void SpawnFXByPath(Vector3 hitPoint, Vector3 hitNormal, Ref<Transform> parent, std::string_view path);

    Ref<GameModeBase> GetGameMode() const { return gameModeBase; }

    /// The player tick, with its length in seconds. Bullets move after all listeners.
    Event<float> OnPlayerUpdate;

protected:
    /// What both sides do to make an object. Empty when the entity id has no definition.
    Ref<NetworkedObject> CreateObject(EntityDataContainer& payload);

    Ref<GameModeBase> gameModeBase;

private:
    static constexpr std::uint16_t kFirstNetworkID = 2;

    std::uint16_t nextID = kFirstNetworkID - 1;  ///< The last one handed out.
    std::unique_ptr<BulletHandler> bulletHandler;
    TickTimer timerTickratePlayer;
};

}  // namespace Torvane
