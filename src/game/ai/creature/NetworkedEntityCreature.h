#pragma once

#include "game/ai/NetworkedEntityAI.h"

namespace Torvane {

enum class CreatureBehaviourType : std::uint8_t {
    None = 0,        ///< Stands still.
    Aggressive = 1,  ///< Patrols, and hunts what it sees.
    Neutal = 2,      ///< Stands its ground and strikes at what it sees.
    Pacifist = 3,    ///< Wanders and flees.
};

Engine::EnumNames<CreatureBehaviourType> NamesOf(CreatureBehaviourType);

/// An animal's state id picks its speed and its animation.
enum class CreatureState : std::uint8_t { Standing = 0, Walking = 2, Running = 3, Resting = 5 };

/// An animal. Its one task, the brain, acts on its temperament.
class NetworkedEntityCreature final : public NetworkedEntityAI<NetworkedEntityLiving> {
public:
    static void Describe(Engine::Fields<NetworkedEntityCreature>& fields);

    void Start() override;
    void Update() override;
    bool AttackEntityFrom(const DamageEvent& damageSource, std::uint8_t damage) override;
    void OnDeath(const DamageEvent& damageSource) override;

    /// Everything with eyes that is of another kind is an enemy.
    Ref<NetworkedEntityLiving> FindClosestEnemy() override;
    Ref<NetworkedEntityLiving> FindRandomEnemy() override;
    void LookAtTarget(Vector3 targetPos) override;

    float GetAttackRange() const { return attackRange; }
    CreatureBehaviourType GetCreatureBehaviourType() const { return creatureBehaviourType; }

private:
    void RunTasks() override;
    void SpawnItems(const DamageEvent& damageSource);
    bool IsOtherKind(const NetworkedEntityLiving& other) const;

    float attackRange = 1.5f;
    std::uint8_t lootSpawnID = 27;  ///< The item that a player's kill drops; 0 for none.
    std::uint8_t lootSpawnCount = 1;
    CreatureBehaviourType creatureBehaviourType = CreatureBehaviourType::None;
};

}  // namespace Torvane
