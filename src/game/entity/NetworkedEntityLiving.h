#pragma once

#include "game/entity/NetworkedEntity.h"

#include <deque>

namespace Torvane::Engine {
class Rigidbody;
}

namespace Torvane {

class DamageEvent;
class EntityAIBase;
class NetHitInfoBase;
class NetworkedEntityPlayer;
struct HitInfo;

struct EntityHistoryItem {
    std::uint64_t time = 0;
    std::uint8_t stateID = 0;
    Vector3 pos{};
};

/// An entity with health. Only the server changes health, and all damage passes through AttackEntityFrom.
class NetworkedEntityLiving : public NetworkedEntity {
public:
    /// Whatever falls below this height has left the map.
    static constexpr float kKillHeight = -200;

    static void Describe(Engine::Fields<NetworkedEntityLiving>& fields);
    NetworkedEntityLiving();
    ~NetworkedEntityLiving() override;

    void Update() override;
    MovementAbstract* GetSimulation() override;

    /// Server: deals `damage` while the match is playing, and tells whether health is now 0.
    virtual bool AttackEntityFrom(const DamageEvent& damageSource, std::uint8_t damage);
    /// Server: runs once, when health reaches 0; IsDead() already holds.
    virtual void OnDeath(const DamageEvent& damageSource);
    /// Server: a client reports that it hit this entity. Waits for the server's own record of that shot and deals
    /// the damage that follows from it.
    void StartDelayedDamageCheck(NetworkedEntityPlayer& attacker, const HitInfo& hitInfo);

    bool IsDead() const { return isDead; }
    /// Has a state record and health, and has not died.
    bool IsAlive() const;
    /// Server: sets health back to `maxHealth`. The dead stay dead.
    void RestoreFullHealth();
    Ref<NetworkedEntityLiving> GetLastAttacker() const { return lastAttacker; }
    /// Client: a replicated health has arrived, so 0 means dead rather than not yet known.
    void SetInitHealth() { initHealth = true; }
    bool GetInitHealth() const { return initHealth; }

    /// Shows a hit and remembers where it landed, for the push that the corpse gets.
    void SetLastHit(Ref<Engine::Rigidbody> body, Vector3 direction);
    void AddForceOnDeath(Vector3 moveDir);
    virtual void AddEntityHistory(std::uint64_t time, std::uint8_t stateID, Vector3 pos);

    void AddAITask(std::unique_ptr<EntityAIBase> task);
    /// Binds every task to this entity.
    void InitTask();
    virtual Ref<NetworkedEntityLiving> FindRandomEnemy() { return {}; }
    virtual Ref<NetworkedEntityLiving> FindClosestEnemy() { return {}; }
    virtual void CollectItem([[maybe_unused]] NetworkedEntity& item) {}
    virtual bool CanSeeTarget() { return false; }
    virtual Vector3 GetRandomPosition() { return {}; }
    virtual Ref<NetworkedEntity> FindClosestWeapon() { return {}; }
    virtual void LookAtTarget([[maybe_unused]] Vector3 position) {}
    /// Whether `enemy` is inside the view cone with nothing but other players in between.
    virtual bool CanSee(NetworkedEntityLiving& enemy);
    /// The target's eye, or without a target a point far ahead.
    virtual Vector3 GetFixedTargetPos();
    Vector3 GetLastTargetPosition() const { return lastTargetPosition; }
    void ResetLastTargetPosition() { lastTargetPosition = {}; }
    /// True everywhere unless the mode confines play to a zone.
    bool IsInSafeZone(Vector3 position) const;
    /// The walkable point nearest to the ground under `position`; zero when there is none inside the safe zone.
    Vector3 FindValidPositionAStar(Vector3 position) const;

    std::uint8_t maxHealth = 100;
    float feildOfViewAngle = 60;  ///< Half-angle of sight, degrees.

    /// What the AI tasks of a server-driven entity share.
    std::vector<std::unique_ptr<EntityAIBase>> aiTasks;
    Ref<NetworkedEntityLiving> targetEntityAI;
    Ref<NetworkedEntity> targetItemAI;
    Vector3 lastTargetPosition{};

protected:
    bool isDead = false;
    bool initHealth = false;
    Ref<NetworkedEntityLiving> lastAttacker;

private:
    Routine CheckReportedHit(Ref<NetworkedEntityPlayer> attacker, HitInfo hitInfo);
    void ApplyConfirmedHit(NetworkedEntityPlayer& attacker, const HitInfo& hitInfo,
                           std::shared_ptr<NetHitInfoBase> shot);
    Routine PushLastHitBody(Vector3 moveDir);

    Ref<Engine::Rigidbody> lastHitBody;
    Vector3 lastHitVec{};
    std::deque<EntityHistoryItem> entityHistory;
    Ref<MovementAbstract> m_CharacterController;
};

}  // namespace Torvane
