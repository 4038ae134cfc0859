/*
 * Runs a race through a list of weapons in which kills earn the next one. `playerProgress` keeps a
 * player's rung and kills by user id, so they outlast the humanoid: a spawn reads them to hand out
 * the weapon, and a death with a credited killer advances them through `CountKill`. Finishing the
 * last rung ends the match; any other promotion equips the next weapon a frame later.
 */
#include "game/modes/GameModeArmsRace.h"

#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/item/PlayerInventory.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/kinds/ItemGun.h"
#include "game/item/kinds/ItemMelee.h"
#include "game/modes/match/BotTasks.h"
#include "game/modes/match/Loadout.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

/// The participant who gets the credit for a kill; warns when an entity killed that cannot have it.
NetworkedEntityHumanoid* CreditedKiller(const DamageEvent& damageSource) {
    const EntityImpactEvent* impact = damageSource.AsImpact();
    if (!impact) return nullptr;

    auto* attacker = dynamic_cast<NetworkedEntityHumanoid*>(impact->GetImpactEntity().Get());
    if (attacker && attacker->GetUser()) return attacker;
    // The tests run in this order because each relies on the one before: player info is asked for
    // only once the attacker is known to be a humanoid.
    Log::Warning("{}", !impact->GetImpactEntity()   ? "no impact entity for attacker"
                       : !attacker                  ? "attacker is not humanoid"
                       : !attacker->GetPlayerInfo() ? "no player info for attacker"
                                                    : "no user info for attacker");
    return nullptr;
}

}  // namespace

void WeaponKillRequirement::Describe(Engine::Fields<WeaponKillRequirement>& fields) {
    fields("item", &WeaponKillRequirement::item);
    fields("killsToAdvance", &WeaponKillRequirement::killsToAdvance);
}

void GameModeArmsRace::Describe(Engine::Fields<GameModeArmsRace>& fields) {
    fields.Inherit<GameModeTwoTeams>();
    fields("weaponProgression", &GameModeArmsRace::weaponProgression);
}

void GameModeArmsRace::Start() {
    if (weaponProgression.empty()) Log::Error("Weapon progression list is empty!");
    // The target is the number of kills in the whole progression: rungs of 2, 3 and 1 give 6.
    targetScore = 0;
    for (const WeaponKillRequirement& rung : weaponProgression) targetScore += rung.killsToAdvance;
    GameModeTwoTeams::Start();
}

void GameModeArmsRace::OnEntityGenerated(NetworkedEntity& entity) {
    auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (!IsServer() || !humanoid) return;

    const User* user = humanoid->GetUser();
    // A newcomer's entry is created here at its defaults, while a returning player gets the weapon
    // already reached. A humanoid without a user starts with the first weapon.
    AssignWeapon(*humanoid, user ? playerProgress[user->user_id].weaponIndex : 0);
    AssignBotTasks(entity, BotRole::Hunter);
}

void GameModeArmsRace::OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) {
    GameModeTwoTeams::OnEntityDeath(entity, damageSource);
    // Scheduled before the checks below, so a victim without player or user info still respawns.
    ScheduleRespawn(entity);
    const auto* victim = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (SaluteIfOver() || !victim) return;
    if (!victim->GetPlayerInfo()) return Log::Warning("no player info for victim");
    if (!victim->GetUser()) return Log::Warning("no user info for victim");
    if (NetworkedEntityHumanoid* killer = CreditedKiller(damageSource)) CountKill(*killer);
}

void GameModeArmsRace::CountKill(NetworkedEntityHumanoid& attacker) {
    // The attacker must have a user, which `CreditedKiller` ensures.
    Progress& progress = playerProgress[attacker.GetUser()->user_id];
    // The last rung never raises the index, so this holds back kills only when the progression is
    // empty.
    if (progress.weaponIndex >= weaponProgression.size()) return;
    // With 2 kills required, the first brings the count to 1 and returns; the second reaches 2,
    // clears the count and moves on.
    if (++progress.killsWithCurrentWeapon < weaponProgression[progress.weaponIndex].killsToAdvance) return;

    progress.killsWithCurrentWeapon = 0;
    if (progress.weaponIndex + 1 == weaponProgression.size())
        EndMatchWonBy(attacker.GetUser()->name);
    else
        StartRoutine(EquipNextFrame(&attacker, ++progress.weaponIndex));
}

Routine GameModeArmsRace::EquipNextFrame(Ref<NetworkedEntityHumanoid> humanoid, std::size_t weaponIndex) {
    co_await NextFrame();
    // The humanoid may have gone during the wait, so the reference is tested again.
    if (humanoid) AssignWeapon(*humanoid, weaponIndex);
}

void GameModeArmsRace::AssignWeapon(NetworkedEntityHumanoid& humanoid, std::size_t weaponIndex) {
    // The index counts from 0 but the message from 1, so index 2 is reported as weapon number 3.
    if (weaponIndex >= weaponProgression.size() || !weaponProgression[weaponIndex].item)
        return Log::Error("The weapon progression has no weapon number {}", weaponIndex + 1);

    const Item& weapon = *weaponProgression[weaponIndex].item;
    const auto* gun = dynamic_cast<const ItemGun*>(&weapon);
    // An item that is neither a gun nor a melee weapon leaves the inventory as it was.
    if (!gun && !dynamic_cast<const ItemMelee*>(&weapon)) return;

    // Ends whatever the humanoid was doing with the old weapon before its slot is overwritten.
    humanoid.ResetCurrentAction();
    humanoid.Inventory().SetInventory(SlotIndex(EquipmentSlot::PrimaryWeapon),
                                      gun ? NewLoadedGun(*gun, humanoid.GetUser())
                                          : ItemUniversalData::Create(weapon.itemID, weapon.maxStackCount, 0));
}

}  // namespace Torvane
