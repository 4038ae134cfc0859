#pragma once

#include "game/core/Prelude.h"
#include "game/core/Side.h"
#include "game/modes/base/INetworkEvent.h"
#include "game/modes/match/ItemMarketGame.h"
#include "game/modes/stats/MatchStats.h"

#include <span>

namespace Torvane {

class DamageEvent;
class DayNightCycleV2;
class Map;
class NetworkedEntity;
class NetworkedEntityBot;
class NetworkedEntityHumanoid;
class NetworkedEntityLiving;
class NetworkedEntityPlayer;
class NetworkedObject;
class VornNetworkManager;
class World;
class WorldServer;
struct EntityDataContainer;
struct ItemUniversalData;
struct SnapshotSpectatorEntity;

/// Runs one match on one side; single player holds two.
///
/// On the server it is the referee: it spawns the participants, books kills and hits, and broadcasts the match
/// statistics. On a client it applies the statistics and is the hub of the events that HUD, camera and input follow.
class GameModeBase : public Engine::Component, public INetworkEvent {
public:
    static void Describe(Engine::Fields<GameModeBase>& fields);

    /// Makes this side's world. The mode's layer decides the side.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { RemoveListeners(side); }

    void OnConnected(const std::shared_ptr<User>& user) override;
    void OnDisconnected(const std::shared_ptr<User>& user) override;
    void OnTimeout(const std::shared_ptr<User>&) override {}

    virtual bool IsMatchStarted() const { return false; }
    virtual bool IsMatchEnded() const { return false; }
    /// Damage is dealt and bots act only while this holds.
    virtual bool IsMatchPlaying() const { return IsMatchStarted() && !IsMatchEnded(); }
    /// What the user may buy. None where the mode has no shop for the user; a shop can also have nothing in it.
    virtual std::optional<std::vector<ItemMarketGame>> GetMarketItems([[maybe_unused]] std::int32_t userID) const {
        return std::nullopt;
    }
    /// Whether the shop sells now; a mode with a buy phase sells only then.
    virtual bool IsShopOpen() const { return true; }
    virtual void SetWarmupTime([[maybe_unused]] std::int64_t seconds) {}
    /// False where the mode confines play to a zone and `position` lies outside it.
    virtual bool IsInSafeZone([[maybe_unused]] Vector3 position) const { return true; }
    /// Whether a dying humanoid lets go of this item, in a mode that drops inventories at all.
    virtual bool DropsOnDeath([[maybe_unused]] std::uint8_t itemID) const { return true; }
    /// Whether players walk through each other.
    virtual bool PlayersPassThrough() const { return false; }
    virtual void SaveWorld();
    virtual void LoadWorld();
    /// Ends the session, once: single player returns to the menu, a dedicated server tells the backend and quits.
    virtual void DisconnectServer();

    /// Server: writes the kill feed, books the kill and hands the victim's watchers a new target.
    virtual void OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource);
    /// Server: books a hit between participants.
    void OnEntityAttack(NetworkedEntity& entity, const DamageEvent& damageSource, std::uint8_t damage);
    /// Client: makes the received statistics the held ones and passes their news on to sky, toasts and HUD. When they
    /// may carry only part of the roster, the held records that they leave out stay for a few broadcasts.
    void UpdateGameDataClient(MatchStats newMatchStats, bool mayLackRecords = false);

    /// Spawn the participant after `waitTime` seconds, in the next frame at the earliest.
    void SpawnPlayer(std::shared_ptr<PlayerInfo> info, float waitTime) { SpawnParticipant(std::move(info), waitTime); }
    void SpawnBot(std::shared_ptr<PlayerInfo> info, float waitTime) { SpawnParticipant(std::move(info), waitTime); }
    /// Nothing is spawned for a participant who has left the match or has a living body.
    Ref<NetworkedEntityPlayer> SpawnPlayerInstantly(const std::shared_ptr<PlayerInfo>& info);
    Ref<NetworkedEntityBot> SpawnBotInstantly(const std::shared_ptr<PlayerInfo>& info);
    /// Server: spawns an entity of any kind. A living one with health 0 starts at its full health.
    Ref<NetworkedObject> SpawnEntity(std::uint8_t entityID, Vector3 position, Vector3 rotation = {},
                                     std::uint8_t health = 0);
    void SpawnEntity(EntityDataContainer record, float waitTime);
    /// Server: the record that spawns an entity of this kind, with a new network id, for the caller to complete and
    /// hand to the world.
    EntityDataContainer NewEntityRecord(std::uint8_t entityID, Vector3 position, Vector3 rotation = {});
    /// A new bot user: Bot1 with id -1, Bot2 with id -2, ...
    std::shared_ptr<User> GetNextBot();
    std::uint32_t GetNextEntityID() { return ++entityIDCounter; }

    /// Server: the nearest humanoid with health.
    Ref<NetworkedEntityLiving> FindClosestEntityToSpectate(Vector3 position) const;
    /// Server: the latest body of this participant, dead or alive, while it is in the world.
    Ref<NetworkedEntityHumanoid> FindBody(const PlayerInfo& info) const;

    /// Asks for a broadcast in the next server frame.
    void MarkStatsDirty() { _isStatsDirty = true; }
    /// Queues a chat line from the server for one player.
    void AddDirectMessage(const std::string& playerID, std::string_view text);

    MatchStats& GetMatchStats() { return matchStats; }
    const MatchStats& GetMatchStats() const { return matchStats; }
    /// Null for a scene that no mode lists.
    const Map* GetCurrentMap() const { return m_CurrentMap; }
    Ref<DayNightCycleV2> GetDayNightCycle() const { return dayNightCycle; }
    bool IsEnableDropAfterDeath() const { return enableDropAfterDeath; }
    bool IsUnlimitedAmmo() const { return isUnlimitedAmmo; }
    Ref<World> WorldObj() const { return _world; }
    /// Throws on a client.
    WorldServer& ServerWorld() const;
    Side GetSide() const { return side; }
    bool IsServer() const { return side == Side::SERVER; }
    /// Only a dedicated server reports its match; single player has nobody to report to.
    bool ReportsToBackend() const;

    /// The manager that made this mode; it sets this before the mode starts.
    Ref<VornNetworkManager> VornNetworkManagerInstance;

    /// Every entity, when it starts, on both sides.
    Event<NetworkedEntity&> OnEntityGeneratedEvent;
    /// Server: victim, source and damage of every hit that reached an entity's health.
    Event<NetworkedEntity&, const DamageEvent&, std::uint8_t> OnEntityAttackEvent;
    /// Client: new statistics have been applied.
    Event<const MatchStats&> OnMatchStatsUpdateClient;
    /// Client: this player has become the camera's target.
    Event<NetworkedEntityPlayer&> OnSetLocalEntityPlayer;
    /// Client: a snapshot has named the entity to follow.
    Event<NetworkedObject&> OnCurrentNetworkObjectUpdate;
    /// Client: a snapshot's spectator block, with the followed entity's inventory and the local player, if any.
    Event<const SnapshotSpectatorEntity&, std::span<const ItemUniversalData>, Ref<NetworkedEntity>>
        OnSnapshotSpectatorEntity;

protected:
    static constexpr Vector3 kSpawnRotation{0, 90, 0};

    /// Server: runs in the first frame. Modes build their teams, then call this, which loads the world.
    virtual void OnMatchInitialization();
    /// Every entity, when it starts, on both sides: where a mode hands out guns, meters and AI tasks.
    virtual void OnEntityGenerated([[maybe_unused]] NetworkedEntity& entity) {}
    /// The mode's own events: the entity set-up on both sides, the hit book-keeping on the server.
    virtual void AddListeners(Side effectiveSide);
    virtual void RemoveListeners(Side effectiveSide);

    /// Server: the humanoids of the world, in creation order. A copy, so the caller may spawn and destroy.
    std::vector<Ref<NetworkedEntityHumanoid>> Humanoids() const;
    /// Spawns a bot or a player, whichever the record is.
    void SpawnParticipant(std::shared_ptr<PlayerInfo> info, float waitTime);
    Ref<NetworkedEntityHumanoid> SpawnParticipantInstantly(const std::shared_ptr<PlayerInfo>& info);
    /// Takes the participant's bodies out of the world without a death.
    void DestroyBodies(const PlayerInfo& info);
    /// Gives a user who is back on a new connection the living body that its record still has, if it has one.
    bool ReturnToBody(const PlayerInfo& info);
    Ref<NetworkedEntityHumanoid> SpawnBody(const std::shared_ptr<PlayerInfo>& info, Vector3 position,
                                           std::uint8_t teamID);

    std::int32_t targetScore = 20;
    std::vector<Asset<Template>> gamemodePrefabs;  ///< What a client adds to the map: camera, HUD, markers.
    bool isUnlimitedAmmo = false;
    bool enableDropAfterDeath = false;  ///< Also lets players rearrange and drop their items.
    MatchStats matchStats;
    Ref<DayNightCycleV2> dayNightCycle;

private:
    void PrepareScene();
    void LoadMap();
    void AddToScene(const Asset<Template>& object);
    void StartServerSide();
    void StartClientSide();
    void BroadcastStats();
    void LinkRecordsToEntities();
    /// The participant whose record gains by this damage: not the victim's own, and only while the match counts.
    Ref<NetworkedEntityHumanoid> ScoringAttacker(const NetworkedEntityHumanoid& victim,
                                                 const DamageEvent& damageSource) const;
    void RetargetWatchers(NetworkedEntityHumanoid& victim, const DamageEvent& damageSource);
    void BookKill(NetworkedEntityHumanoid& attacker, NetworkedEntityHumanoid& victim, const DamageEvent& damageSource);

    Side side = Side::CLIENT;
    Ref<World> _world;
    const Map* m_CurrentMap = nullptr;
    std::vector<ChatMessageStruct> chatMessageStructs;  ///< Direct messages not yet sent.
    bool _isMatchInitialized = false;
    bool _isStatsDirty = false;
    double _lastSentDataTime = 0;  ///< Game time after which a broadcast is due even without a change.
    std::uint32_t entityIDCounter = 0;
    std::int32_t _nextBotID = -1;
    bool isDisconnected = false;
};

}  // namespace Torvane
