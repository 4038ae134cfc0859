#pragma once

#include "game/ai/LivingIndex.h"
#include "game/network/PlayerID.h"
#include "game/network/world/World.h"

#include <deque>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Torvane {

namespace Engine {
class TerrainCollider;
struct RaycastHit;
}  // namespace Engine

class NetworkedEntity;
class ObjectManagerBase;
class User;

/// Something that bots can hear.
struct SoundEvent {
    SoundEvent() = default;
    /// Stamped with the current game time.
    SoundEvent(std::string name, Vector3 position);

    std::string Name;  ///< Empty when nothing was heard.
    Vector3 Position{};
    double Timestamp = 0;
};

/// The server's world: the registry of networked objects and the snapshot tick that replicates them.
class WorldServer final : public World {
public:
    /// The most recently created one.
    static Ref<WorldServer> GetInstance();

    void Awake() override;
    void Update() override;

    Side GetEffectiveSide() const override { return Side::SERVER; }
    /// The payload comes from `GameModeBase::NewEntityRecord`. A living entity with health 0 starts at its maximum.
    Ref<NetworkedObject> InstantiateEntity(EntityDataContainer entityDataHolder) override;
    /// An id that nobody has is ignored.
    void DestroyNetworkObject(std::uint16_t networkID);
    void DestroyPlayerObjects(const User& user);

    Ref<NetworkedObject> GetNetworkedObject(std::uint16_t networkID) const override;
    Ref<NetworkedObject> GetByNetworkID(std::uint16_t networkID) const { return GetNetworkedObject(networkID); }
    /// Hands `player` to `user`, whose `playerID` must not change while it controls a body.
    void AssignUser(NetworkedEntityPlayer& player, std::shared_ptr<User> user);
    /// While a corpse lingers beside a new body, both lookups give the newer one.
    Ref<NetworkedEntityPlayer> GetNetworkedEntityPlayer(const PlayerID& playerID) const;
    Ref<NetworkedEntityPlayer> GetPlayerByID(int userID) const;
    /// In creation order. Copy it before creating or destroying objects in a loop over it.
    const std::vector<Ref<NetworkedObject>>& GetAllNetworkedObjects() const { return networkedObjects; }
    /// The living entities among them, so that the AI need not sift through loot.
    const std::vector<Ref<NetworkedEntityLiving>>& GetLivingEntities() const { return livingEntities; }
    /// The same entities, by where they are.
    LivingIndex& GetLivingIndex() { return livingIndex; }
    const std::vector<Ref<NetworkedEntityPlayer>>& GetPlayers() const { return players; }

    /// Bots reserve a weapon on the ground, so that they do not all run for the same one. The first claim wins, and a
    /// reservation ends with the weapon or the bot.
    bool IsWeaponTaken(const NetworkedEntity& item) const;
    void MarkWeaponAsTaken(const NetworkedEntity& item, const NetworkedEntityLiving& bot);
    void UnmarkWeaponAsTaken(const NetworkedEntity& item);
    void UnmarkWeaponAsTaken(const NetworkedEntityLiving& bot);

    void AddSoundEvent(SoundEvent soundEvent);
    /// The oldest recent sound within `range`, or an empty record.
    SoundEvent GetClosestSound(Vector3 position, float range);

    /// Each tree and rock gives one item per match, and stays standing.
    void HarvestTree(const Engine::TerrainCollider& terrain, Vector3 hitPosition, NetworkedEntityPlayer& player);
    void HarvestRock(const Engine::RaycastHit& hit, NetworkedEntityPlayer& player);

private:
    /// Trees and rocks are known by where they stand, which survives their being streamed out and in.
    using Place = std::tuple<float, float, float>;

    struct Resource {
        std::uint8_t itemID;
        std::string_view gathered;
        std::string_view usedUp;
    };

    void SnapshotTick();
    void StartStreaming(NetworkedObject& object);
    void StopStreaming(NetworkedObject& object);
    void DropExpiredSounds();
    void Unindex(const NetworkedEntityPlayer& player);
    void Harvest(const Resource& resource, std::set<Place>& harvested, Vector3 position, NetworkedEntityPlayer& player);

    std::vector<Ref<NetworkedObject>> networkedObjects;
    std::vector<Ref<NetworkedEntityLiving>> livingEntities;
    LivingIndex livingIndex;
    std::vector<Ref<NetworkedEntityPlayer>> players;
    /// The players whose user has each player id, in the order of `players`: the last live one is the newest.
    std::unordered_map<PlayerID, std::vector<Ref<NetworkedEntityPlayer>>> playersByPlayerID;
    std::unordered_map<std::uint16_t, Ref<NetworkedObject>> objectsByID;

    TickTimer timerTickrateSnapshot;
    std::vector<EntityDataContainer*> snapshotDatas;  ///< Valid within one snapshot tick; kept for its capacity.
    Ref<ObjectManagerBase> objectManager;

    std::set<Place> harvestedTrees;
    std::set<Place> harvestedRock;
    std::deque<SoundEvent> soundEvents;
    float soundDecayTime = 5;  ///< Seconds.
    /// The bot's network id by the weapon's.
    std::unordered_map<std::uint16_t, std::uint16_t> weaponsTaken;
};

}  // namespace Torvane
