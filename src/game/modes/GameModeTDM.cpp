/*
 * Builds team deathmatch on the two-team mode: the server arms humanoids as they appear, brings
 * the dead back and ends the match once a team has the score. The guns to hand out and the items
 * to swap for are two separate id lists, both filled in through Describe.
 */
#include "game/modes/GameModeTDM.h"

#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/match/BotTasks.h"
#include "game/modes/match/Loadout.h"

namespace Torvane {

void GameModeTDM::Describe(Engine::Fields<GameModeTDM>& fields) {
    fields.Inherit<GameModeTwoTeams>();
    fields("startingGuns", &GameModeTDM::startingGuns);
    fields("shopItems", &GameModeTDM::shopItems);
}

void GameModeTDM::OnEntityGenerated(NetworkedEntity& entity) {
    auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (!IsServer() || !humanoid) return;

    AssignBotTasks(entity, BotRole::Hunter);
    // Random::Pick needs at least one id. An id that is not a gun fails the cast below and hands
    // out nothing.
    if (startingGuns.empty()) return;
    if (const auto* gun =
            dynamic_cast<const ItemGun*>(GameManager::GetInstance()->GetItemByID(Random::Pick(startingGuns))))
        humanoid->Inventory().SetInventory(SlotIndex(EquipmentSlot::PrimaryWeapon),
                                           NewLoadedGun(*gun, humanoid->GetUser()));
}

void GameModeTDM::OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) {
    // Runs first, so the score check at the end sees what this death changed in the statistics.
    GameModeTwoTeams::OnEntityDeath(entity, damageSource);
    ScheduleRespawn(entity);
    if (SaluteIfOver()) return;
    if (TeamInfo* winner = matchStats.CheckWinnerTeam(targetScore)) EndMatchWonBy(*winner);
}

std::optional<std::vector<ItemMarketGame>> GameModeTDM::GetMarketItems(std::int32_t) const {
    // A list is returned even when shopItems is empty, so the user still has a shop.
    auto entries = ItemMarketGame::ListOf(shopItems);
    for (ItemMarketGame& entry : entries) entry.price = 0;
    return entries;
}

}  // namespace Torvane
