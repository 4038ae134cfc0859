/*
 * Turns deaths and hits on the server into kill feed, spectator targets, money and score.
 * OnEntityDeath first moves the watchers on, then writes the feed item, and books the kill only if
 * ScoringAttacker accepts the attacker. OnEntityAttack uses the same test for hits, so both count
 * under the same match conditions. The free functions above them only read the damage event and
 * the bodies; the records are changed in the member functions.
 */
#include "engine/physics/Physics.h"
#include "game/core/LayerManager.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/item/Item.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/modes/base/GameModeBase.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

constexpr std::int32_t kKillReward = 300;
// How far down GroundBelow looks before it gives up.
constexpr float kGroundSearchDepth = 250;

/// The humanoid behind the damage, if it has a match record.
Ref<NetworkedEntityHumanoid> ParticipantBehind(const DamageEvent& damageSource) {
    // A humanoid without a record, such as a zombie, yields null here and is named in the feed by
    // its kind of entity.
    const auto humanoid = damageSource.GetImpactEntity().As<NetworkedEntityHumanoid>();
    return humanoid && humanoid->GetPlayerInfo() ? humanoid : nullptr;
}

// Null unless the hit came from an item use that names its item; callers must check.
const NetHitInfoItem* WeaponUse(const DamageEvent& damageSource) {
    const auto* use = dynamic_cast<const NetHitInfoItem*>(damageSource.GetNetHitInfo().get());
    return use && use->item ? use : nullptr;
}

std::string_view NameOf(HitType hitType) {
    switch (hitType) {
        case HitType::HEADSHOT: return "HEADSHOT";
        case HitType::BODYSHOT: return "BODYSHOT";
        case HitType::OTHER: return "OTHER";
        case HitType::BACKSTAB: return "BACKSTAB";
        default: return "DEFAULT";
    }
}

Vector3 PositionOf(const NetworkedEntity& entity) { return entity.dataContainer.entityData.pos; }

std::uint8_t TeamIDOf(const NetworkedEntityHumanoid& humanoid) {
    // Team 0 stands for a humanoid without a team.
    return humanoid.GetTeam() ? humanoid.GetTeam()->GetTeamID() : 0;
}

Vector3 GroundBelow(Vector3 position) {
    // The ray starts above the position, so a body whose origin lies right at the surface still
    // finds the ground beneath it.
    const auto ground = Engine::Physics::Raycast(position + kUp, kDown, kGroundSearchDepth,
                                                 LayerManager::MaskOf(LayerManager::PostProcessingServerLayer));
    // With no ground in reach the position itself is returned, so the caller gets a usable point
    // either way.
    return ground ? ground->point : position;
}

/// The kill-feed name of a killer that is no participant: its kind of entity, or else the kind of damage.
std::string NameCause(const DamageEvent& damageSource, const User& victim) {
    const auto source = damageSource.GetImpactEntity();
    const Entity* kind =
        source ? GameManager::GetInstance()->GetEntityByID(source->dataContainer.entityData.entityID) : nullptr;
    // Damage without an entity behind it, or with one of an unregistered kind, is named by its
    // damage type.
    if (!kind) {
        Log::Info("[kill log] {} died from {}", victim.name, damageSource.GetDamageType());
        return damageSource.GetDamageType();
    }
    Log::Info("[kill log] {} killed {}", kind->GetName(), victim.name);
    return kind->GetName();
}

// Needs a victim with a user, because its id and name are read unchecked. Without a weapon the
// item and skin ids keep their defaults.
KillChatItem DescribeKill(const NetworkedEntityHumanoid& victim, const DamageEvent& damageSource) {
    const NetHitInfoItem* weapon = WeaponUse(damageSource);
    KillChatItem item;
    item.victimUserID = victim.GetUser()->user_id;
    item.isCritical = damageSource.GetHitType() == HitType::HEADSHOT;
    if (weapon) {
        item.itemID = weapon->item->itemID;
        item.skinID = weapon->skinID;
    }

    const auto attacker = ParticipantBehind(damageSource);
    if (!attacker) {
        item.killerUserName = NameCause(damageSource, *victim.GetUser());
        // Leaves early with only the name of the killer set; its user id, both team ids and
        // groundPos keep their defaults.
        return item;
    }
    Log::Info("[kill log] {} killed {} from distance {:.1f} using weapon {} hit type {}", attacker->GetUser()->name,
              victim.GetUser()->name, Distance(PositionOf(*attacker), PositionOf(victim)),
              weapon ? weapon->item->itemDisplayName : "none", NameOf(damageSource.GetHitType()));
    // The ray is cast only for a skinned weapon; other kills take the victim's position as it is.
    item.groundPos = item.skinID != 0 ? GroundBelow(PositionOf(victim)) : PositionOf(victim);
    item.killerUserID = attacker->GetUser()->user_id;
    item.killerUserTeamID = TeamIDOf(*attacker);
    item.victimUserTeamID = TeamIDOf(victim);
    return item;
}

}  // namespace

// Watchers are moved before the record check, since a humanoid without a record can be watched as
// well. The feed item is written for any victim with a record, also in the warm-up or after a
// suicide, while the booking has stricter conditions.
void GameModeBase::OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) {
    auto* victim = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (!victim) return MarkStatsDirty();
    RetargetWatchers(*victim, damageSource);
    // A zombie is a humanoid without a record: its death is ordinary, books nothing and changes nothing that the
    // statistics carry, so it sends them no sooner than their next broadcast.
    if (!victim->GetPlayerInfo()) return Log::Debug("victim info is null for entity:{}", victim->Name());

    MarkStatsDirty();
    matchStats.killChatItems.push_back(DescribeKill(*victim, damageSource));
    if (const auto attacker = ScoringAttacker(*victim, damageSource)) BookKill(*attacker, *victim, damageSource);
}

Ref<NetworkedEntityHumanoid> GameModeBase::ScoringAttacker(const NetworkedEntityHumanoid& victim,
                                                           const DamageEvent& damageSource) const {
    const auto attacker = ParticipantBehind(damageSource);
    // Records are compared instead of bodies, so damage to oneself does not score. IsMatchPlaying
    // is virtual and not used here: a mode that overrides it does not change which kills and hits
    // count.
    const bool scores =
        IsMatchStarted() && !IsMatchEnded() && attacker && attacker->GetPlayerInfo() != victim.GetPlayerInfo();
    return scores ? attacker : nullptr;
}

void GameModeBase::RetargetWatchers(NetworkedEntityHumanoid& victim, const DamageEvent& damageSource) {
    // Any humanoid will do as the next target, with or without a record.
    Ref<NetworkedEntityLiving> next = damageSource.GetImpactEntity().As<NetworkedEntityHumanoid>();
    // A killer who is dead too, or is the victim, leaves the world in a moment.
    if (!next || !next->IsAlive()) next = FindClosestEntityToSpectate(victim.GetPos());

    // Covers the victim's own user, who starts to spectate here, and everyone who was already
    // following the victim. The target may be empty when no humanoid with health is left.
    for (const auto& [playerID, user] : GameManager::GetInstance()->GetUsers())
        if (user.get() == victim.GetUser() || user->entitySpectateTarget == &victim) user->entitySpectateTarget = next;
}

// Both sides of a kill are booked together, so a death without a scoring attacker, for example
// from a fall, does not reach AddDeath here. Both humanoids must have a user and a record.
void GameModeBase::BookKill(NetworkedEntityHumanoid& attacker, NetworkedEntityHumanoid& victim,
                            const DamageEvent& damageSource) {
    // Damage without a weapon is recorded with weapon id 0.
    const Item* weapon = damageSource.GetWeapon();
    matchStats.killDetailInfos.push_back({.attackerUserID = attacker.GetUser()->user_id,
                                          .attackerPos = NewVector3(PositionOf(attacker)),
                                          .victimUserID = victim.GetUser()->user_id,
                                          .victimPos = NewVector3(PositionOf(victim)),
                                          .hitTypeID = static_cast<std::int32_t>(damageSource.GetHitType()),
                                          .weaponID = weapon ? weapon->itemID : 0,
                                          .recordedAt = Utils::GetUnixTimeNow()});
    attacker.GetPlayerInfo()->money += kKillReward;
    // The argument tells whether the victim was a real user: true for a player, false for a bot.
    attacker.GetPlayerInfo()->AddKill(!victim.GetUser()->isBot);
    victim.GetPlayerInfo()->AddDeath();
    if (TeamInfo* team = attacker.GetTeam()) team->AddTeamKills();
}

void GameModeBase::OnEntityAttack(NetworkedEntity& entity, const DamageEvent& damageSource, std::uint8_t damage) {
    const auto* victim = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    const auto attacker = victim ? ScoringAttacker(*victim, damageSource) : nullptr;
    // Hits dealt by bots are not recorded, although their kills are booked above.
    if (!attacker || attacker->GetUser()->isBot) return;

    PlayerInfo& record = *attacker->GetPlayerInfo();
    // Damage counts for every hit type, the hit counters only for the three listed. A backstab for
    // 80 adds 80 damage and raises no counter.
    record.AddDamage(damage);
    switch (damageSource.GetHitType()) {
        case HitType::HEADSHOT: return record.AddHeadshot();
        case HitType::BODYSHOT: return record.AddBodyHits();
        case HitType::OTHER: return record.AddOtherPartsOfBodyHits();
        default: return;
    }
}

}  // namespace Torvane
