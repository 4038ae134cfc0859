/*
 * Plays a set number of rounds, each passing from buy phase to active round, perhaps to a planted
 * bomb, and then to an intermission. UpdateMatch moves the phases on when their time is up, while
 * deaths, departures and the charge's reports can end a round sooner. All of these go through
 * EndRound, which acts only while the round is open, so a round is paid out once. Money stays in
 * each PlayerInfo, and survivors keep their body and guns for the next round. bombState has to be
 * set before EndRound, because the rewards are worked out from it.
 */
#include "game/modes/GameModeBombDefuse.h"

#include "game/ai/NetworkedEntityBot.h"
#include "game/ai/tasks/ObjectiveTasks.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/entity/objects/NetworkedEntityC4Bomb.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/item/ItemIds.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/match/BotTasks.h"
#include "game/modes/match/Loadout.h"
#include "game/modes/match/Map.h"
#include "game/network/world/WorldServer.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

constexpr std::int64_t kIntermissionTime = 6;  ///< Seconds.
constexpr std::int32_t kDefusedBonus = 750;
constexpr std::int32_t kExplodedBonus = 500;
constexpr std::int32_t kDefuserReward = 300;

constexpr int kBombSlot = SlotIndex(EquipmentSlot::None);
constexpr int kPrimarySlot = SlotIndex(EquipmentSlot::PrimaryWeapon);
constexpr int kSecondarySlot = SlotIndex(EquipmentSlot::SecondaryWeapon);
constexpr int kMeleeSlot = SlotIndex(EquipmentSlot::MeleeWeapon);
/// Each is the first of two slots.
constexpr int kPrimaryAmmoSlot = 12;
constexpr int kSecondaryAmmoSlot = 14;
constexpr auto kBomb = ItemUniversalData::Create(ItemIds::kCharge, 1, 0);

bool IsInTeam(const NetworkedEntityHumanoid& humanoid, std::string_view teamName) {
    return humanoid.GetTeam() && humanoid.GetTeam()->GetTeamName() == teamName;
}

const ItemGun* GunAt(PlayerInventory& inventory, int slot) {
    return inventory.GetInventoryAt(slot).GetItemAs<ItemGun>();
}

/// Takes every bomb out of the inventory, and tells whether there was one.
bool TakeBomb(PlayerInventory& inventory) {
    bool found = false;
    for (int slot = 0; slot < inventory.GetInventoryLength(); ++slot) {
        if (inventory.GetInventoryAt(slot).itemID != ItemIds::kCharge) continue;
        inventory.SetInventory(slot, {});
        found = true;
    }
    return found;
}

void GiveSidearm(NetworkedEntityHumanoid& humanoid, int slot) {
    // Whoever is not in red gets the revolver, including a humanoid without a team.
    auto stack = ItemUniversalData::Create(IsInTeam(humanoid, kTeamRed) ? ItemIds::kPistol : ItemIds::kRevolver, 1, 0);
    const auto* gun = stack.GetItemAs<ItemGun>();
    if (!gun) return;
    // The gun comes loaded, so the magazines from GiveItems are on top of this one. Without a user
    // it keeps its default skin.
    stack.SetBullets(gun->magSize);
    if (const User* user = humanoid.GetUser()) stack.SetSkin(user->GetSkinIDForCategory(gun->GetItemCategory()));
    humanoid.Inventory().SetInventory(slot, stack);
}

/// Tops the loadout up: a sidearm, the knife and two magazines a gun. Guns from earlier rounds stay.
void GiveItems(NetworkedEntityHumanoid& humanoid) {
    PlayerInventory& inventory = humanoid.Inventory();
    // Bots never switch slots.
    const int sidearmSlot = dynamic_cast<NetworkedEntityBot*>(&humanoid) ? kPrimarySlot : kSecondarySlot;
    // Clears out whatever is not a gun. A human may start a round with this slot empty, whereas a
    // bot gets its sidearm here.
    if (!GunAt(inventory, kPrimarySlot)) inventory.SetInventory(kPrimarySlot, {});
    if (!GunAt(inventory, sidearmSlot)) GiveSidearm(humanoid, sidearmSlot);
    if (inventory.GetInventoryAt(kMeleeSlot).itemID != ItemIds::kKnife)
        inventory.SetInventory(kMeleeSlot, ItemUniversalData::Create(ItemIds::kKnife, 1, 0));

    inventory.ClearGenInv();
    for (const int slot : {kPrimarySlot, kSecondarySlot}) {
        const ItemGun* gun = GunAt(inventory, slot);
        if (!gun) continue;
        // The ammunition slot follows the kind of gun and not the slot it sits in. A gun that is
        // not primary fills 14 and 15 even when a bot holds it in the primary slot.
        const int ammoSlot = gun->isPrimary ? kPrimaryAmmoSlot : kSecondaryAmmoSlot;
        inventory.SetInventory(ammoSlot, NewMagazine(*gun));
        inventory.SetInventory(ammoSlot + 1, NewMagazine(*gun));
    }
}

}  // namespace

void GameModeBombDefuse::Describe(Engine::Fields<GameModeBombDefuse>& fields) {
    fields.Inherit<GameModeTwoTeams>();
    fields("maxRounds", &GameModeBombDefuse::maxRounds);
    fields("roundTime", &GameModeBombDefuse::roundTime);
    fields("buyTime", &GameModeBombDefuse::buyTime);
    fields("rewardWin", &GameModeBombDefuse::rewardWin);
    fields("rewardLoss", &GameModeBombDefuse::rewardLoss);
    fields("streakLossBonus", &GameModeBombDefuse::streakLossBonus);
    fields("redShop", &GameModeBombDefuse::redShop);
    fields("blueShop", &GameModeBombDefuse::blueShop);
}

void GameModeBombDefuse::Start() {
    GameModeTwoTeams::Start();
    // Rounds down: a map for 11 gives teams of 5. Without a map the configured size stands.
    if (const Map* map = GetCurrentMap()) teamPlayersCount = map->GetMaxPlayers() / 2;
}

// Past the check only clients remain. The server freezes the bodies itself in OnEntityGenerated
// and PrepareForRound, and releases them in StartRound.
void GameModeBombDefuse::Update() {
    GameModeTwoTeams::Update();
    if (IsServer()) return;
    // The freeze is not replicated. Without it here, prediction would walk off and be pulled back all through it.
    if (const auto player = GameManager::GetInstance()->ThePlayer)
        player->SetCanMove(IsMatchStarted() || IsMatchEnded());
}

void GameModeBombDefuse::OnEntityGenerated(NetworkedEntity& entity) {
    auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (!IsServer() || !humanoid) return;

    // IsMatchStarted is false during the buy phase here, so a body created then stands still until
    // StartRound.
    humanoid->SetCanMove(IsMatchStarted());
    GiveItems(*humanoid);
    AssignBotTasks(entity, IsInTeam(*humanoid, kTeamBlue) ? BotRole::Defuser : BotRole::Patroller);
}

void GameModeBombDefuse::StartMatch() {
    StartNextRound();
    GatherAtSpawns();
}

void GameModeBombDefuse::UpdateMatch() {
    // A planted bomb ends its round by itself.
    if (!IsPhaseOver() || Phase() == GamePhase::BombPlanted) return;

    if (Phase() == GamePhase::BuyPhase) {
        StartRound();
    } else if (Phase() == GamePhase::Intermission) {
        StartNextRound();
    } else {
        // GiveRoundRewards already adds one point for blue in this call, so the extra one below
        // makes two. The money is paid only once.
        EndRound(kTeamBlue, "blue win - Time Out");
        // Holding out for the whole round counts double.
        if (TeamInfo* blue = matchStats.GetTeamByName(kTeamBlue)) blue->AddTeamScore();
    }
}

void GameModeBombDefuse::StartNextRound() {
    // Tested before the counter goes up: with 8 rounds the eighth is still played, and the next
    // call ends the match.
    if (_currentRound >= maxRounds) return EndMatchWonBy("NULL");

    // The counter still holds the rounds already played, so with 8 the sides change after the
    // fourth. This must precede SpawnPlayers, which has to build new bodies for the new teams.
    if (_currentRound == maxRounds / 2) SwitchSides();
    ++_currentRound;
    bombState = BombState::NotPlanted;
    Log::Info("Starting round {}/{}", _currentRound, maxRounds);
    // Entered before anybody spawns, so that OnEntityGenerated sees the buy phase and freezes the
    // new bodies.
    EnterPhase(GamePhase::BuyPhase, "TEXT_PHASE_BUY_TIME", Utils::GetUnixTimeNow() + buyTime);
    SpawnPlayers();
    // Has to follow SpawnPlayers: the carrier needs a body, and PrepareForRound would take the
    // bomb away from a survivor again.
    AssignBombToTerrorists();
    ClearMap();
}

void GameModeBombDefuse::StartRound() {
    Log::Info("Round begins!");
    EnterPhase(GamePhase::ActiveRound, "TEXT_PHASE_ACTIVE", Utils::GetUnixTimeNow() + roundTime);
    for (const auto& humanoid : Humanoids()) humanoid->SetCanMove(true);
}

void GameModeBombDefuse::EndRound(std::string_view winnerName, std::string_view result) {
    // The first result stands. If red has won by elimination, a charge that goes off during the
    // intermission brings no second point or payment.
    if (!IsRoundOpen()) return;
    GiveRoundRewards(winnerName);
    EnterPhase(GamePhase::Intermission, result, Utils::GetUnixTimeNow() + kIntermissionTime);
}

void GameModeBombDefuse::GiveRoundRewards(std::string_view winnerName) {
    // The bonus goes to the winners alone: a defusal pays each of them 3000 + 750 = 3750 by
    // default. The losers of round 3 get 1500 + 500 * 3 = 3000.
    const std::int32_t bonus = bombState == BombState::Defused    ? kDefusedBonus
                               : bombState == BombState::Exploded ? kExplodedBonus
                                                                  : 0;
    for (const auto& team : matchStats.teamsInfo) {
        // An empty name matches neither team, so both are paid as losers and nobody scores.
        const bool won = team->GetTeamName() == winnerName;
        if (won) team->AddTeamScore();
        for (const auto& info : team->GetPlayersInfo())
            info->money += won ? rewardWin + bonus : rewardLoss + streakLossBonus * _currentRound;
    }
}

bool GameModeBombDefuse::HasSurvivors(std::string_view teamName) const {
    // Goes by bodies in the world and not by the roster, so a user who joined in mid-round and
    // only watches does not keep a side alive.
    return std::ranges::any_of(
        Humanoids(), [&](const auto& humanoid) { return humanoid->IsAlive() && IsInTeam(*humanoid, teamName); });
}

void GameModeBombDefuse::CheckWinConditions() {
    if (!IsRoundOpen()) return;
    const bool red = HasSurvivors(kTeamRed);
    const bool blue = HasSurvivors(kTeamBlue);

    // With the bomb planted, only the loss of blue ends the round, as nobody is left to defuse. If
    // red falls, the charge still decides.
    if (bombState == BombState::Planted) {
        if (!blue)
            EndRound(kTeamRed, red ? "red win - All Opponents Eliminated (Bomb Planted)"
                                   : "red win - All Opponents Eliminated Bomb Planted");
        else if (!red)
            Log::Info("All terrorists eliminated, but bomb is still active!");
    } else if (red != blue) {
        const std::string_view winnerName = red ? kTeamRed : kTeamBlue;
        EndRound(winnerName, fmt::format("{} win - All Opponents Eliminated", winnerName));
    } else if (!red) {
        Log::Error("No alive teams found. Something is wrong.");
        EndRound({}, "Error - No Teams Alive");
    }
}

void GameModeBombDefuse::SwitchSides() {
    TeamInfo* red = matchStats.GetTeamByName(kTeamRed);
    TeamInfo* blue = matchStats.GetTeamByName(kTeamBlue);
    if (!red || !blue) return;

    Log::Info("Switching sides");
    // Removing the bodies removes what they carry, so SpawnPlayers starts both sides afresh. The
    // money goes too, including the reward for the round just finished.
    for (const auto& humanoid : Humanoids()) ServerWorld().DestroyNetworkObject(humanoid->networkID);
    red->SwapPlayersBetweenTeams(*blue);
    for (const TeamInfo* team : {red, blue})
        for (const auto& info : team->GetPlayersInfo()) info->money = 0;
}

void GameModeBombDefuse::ClearMap() {
    const auto objects = ServerWorld().GetAllNetworkedObjects();
    for (const auto& object : objects)
        if (object->dataContainer.entityData.entityID == EntityID::kDroppedItem ||
            dynamic_cast<NetworkedEntityC4Bomb*>(object.Get()))
            ServerWorld().DestroyNetworkObject(object->networkID);
}

void GameModeBombDefuse::SpawnPlayers() {
    for (const auto& team : matchStats.teamsInfo) {
        // Leave takes a player out of the team during this loop, which is why it runs over
        // Roster's result and not over the live list.
        for (const auto& info : TeamInfo::Roster(team->GetPlayersInfo())) {
            // The mark comes from JoinAsSpectator. The bot goes now, and the user who was added to
            // the team in its stead gets a body in this same pass.
            if (info->user->MarkForRemoval)
                Leave(*info->user);
            else
                PrepareForRound(info);
        }
    }
}

void GameModeBombDefuse::PrepareForRound(const std::shared_ptr<PlayerInfo>& info) {
    auto body = FindBody(*info);
    // A survivor is moved and healed but keeps its guns, while anyone else gets a new body. An old
    // bomb is taken away, so that the draw afterwards leaves a single carrier.
    if (body && body->IsAlive()) {
        body->GetSimulation()->SetAngualVelocity({});
        body->NextPosition(info->GetNextSpawnPoint(), {});
        body->RestoreFullHealth();
        TakeBomb(body->Inventory());
    } else {
        body = SpawnParticipantInstantly(info);
    }
    if (!body) return;

    // A new body is frozen already, but a survivor can still move from the last round.
    body->SetCanMove(false);
    GiveItems(*body);
    // Bots shop at once, after their basic equipment. Users have the shop for the length of the
    // buy phase.
    if (!info->user->isBot) return;
    EntityAIBuyLogic shopping(0);
    shopping.Initialize(*body);
    shopping.Execute();
}

void GameModeBombDefuse::AssignBombToTerrorists() {
    const TeamInfo* red = matchStats.GetTeamByName(kTeamRed);
    const auto carrier = red ? red->GetRandomPlayerInfo() : nullptr;
    const auto body = carrier ? FindBody(*carrier) : Ref<NetworkedEntityHumanoid>();
    // Happens when red is missing or empty, or when the player drawn has no body. The round then
    // goes on without a bomb.
    if (!body) return Log::Warning("Failed to assign bomb: random terrorist or user is null!");

    body->Inventory().SetInventory(kBombSlot, kBomb);
    Log::Info("Bomb assigned successfully to user: {}", carrier->user->user_id);
}

bool GameModeBombDefuse::MayCarryBomb(const NetworkedEntity& holder) {
    const auto* humanoid = dynamic_cast<const NetworkedEntityHumanoid*>(&holder);
    return humanoid && IsInTeam(*humanoid, kTeamRed);
}

bool GameModeBombDefuse::MayPlant(const NetworkedEntity& holder) const {
    return Phase() == GamePhase::ActiveRound && MayCarryBomb(holder);
}

void GameModeBombDefuse::SetBomb(NetworkedEntityC4Bomb& bomb, Ref<NetworkedEntity>) {
    // The first charge moves the phase on to BombPlanted, so a second one reported in the same
    // round is ignored.
    if (Phase() != GamePhase::ActiveRound) return;
    entityC4Bomb = &bomb;
    bombState = BombState::Planted;
    Log::Info("Bomb has been planted!");
    // The fuse is cut to whole seconds, 40.9 becoming 40. The time only feeds the countdown, since
    // UpdateMatch leaves this phase alone.
    EnterPhase(GamePhase::BombPlanted, "TEXT_BOMB_HAS_BEEN_PLANTED",
               Utils::GetUnixTimeNow() + static_cast<std::int64_t>(bomb.GetLifeTime()));
    Log::Info("bombLifeTime: {}, bombExplosionTime: {}", bomb.GetLifeTime(), matchStats.phaseEndTime);
}

void GameModeBombDefuse::SetBombExploded() {
    bombState = BombState::Exploded;
    EndRound(kTeamRed, "red win - Bomb exploded");
}

void GameModeBombDefuse::SetBombDefused(NetworkedEntity& defuser) {
    bombState = BombState::Defused;
    EndRound(kTeamBlue, "blue win - Bomb defused");

    // Paid on top of the team's reward: with the defaults the defuser ends up with 3750 + 300 =
    // 4050.
    const auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&defuser);
    if (!humanoid || !humanoid->GetPlayerInfo()) return;
    humanoid->GetPlayerInfo()->money += kDefuserReward;
    ++humanoid->GetPlayerInfo()->defusedBombs;
}

void GameModeBombDefuse::OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) {
    GameModeTwoTeams::OnEntityDeath(entity, damageSource);
    if (!SaluteIfOver()) CheckWinConditions();
}

void GameModeBombDefuse::OnConnected(const std::shared_ptr<User>& user) {
    // Rounds have their own way of taking a bot's place, in place of the two-team one.
    GameModeTimed::OnConnected(user);  // NOLINT(bugprone-parent-virtual-call)
    // The buy phase does not count as started, so a user who arrives then takes a bot's place and
    // gets a body at once. During the fight or the intermission the user has to wait.
    if (IsMatchStarted()) return JoinAsSpectator(user);

    const auto info = JoinInPlaceOfBot(user);
    if (!info) return;
    Log::Info("Player {} is joining and will be spawned.", user->user_id);
    SpawnPlayerInstantly(info);

    // The bot that gave way may have been the carrier.
    if (Phase() != GamePhase::BuyPhase || info->GetTeamInfo()->GetTeamName() != kTeamRed) return;
    // Bombs are collected from everybody and from the ground before a new draw, so that exactly
    // one is handed out. The carrier can change even if the replaced bot did not have it.
    for (const auto& humanoid : Humanoids()) TakeBomb(humanoid->Inventory());
    ClearMap();
    AssignBombToTerrorists();
}

void GameModeBombDefuse::JoinAsSpectator(const std::shared_ptr<User>& user) {
    TeamInfo* team = matchStats.GetTeamWhereLessRealPlayers();
    if (!team) return;

    // One bot plays the round out for the user, and then gives way.
    Vector3 viewpoint{};
    for (const auto& info : team->GetPlayersInfo()) {
        // Tests and marks in one step. Users and bots already marked are passed over, so two users
        // who join during the same round claim two different bots.
        if (!info->user->isBot || std::exchange(info->user->MarkForRemoval, true)) continue;
        if (const auto body = FindBody(*info)) viewpoint = body->GetPos();
        break;
    }
    // Done even if no bot was free to mark. Until the next SpawnPlayers the marked bot and the
    // user are both in the team.
    team->AddPlayer(user);

    user->entitySpectateTarget = FindClosestEntityToSpectate(viewpoint);
    Log::Info("Player {} {} spectating entity.", user->user_id, user->entitySpectateTarget ? "set" : "failed to set");
    Log::Info("Player {} joined the game but will not spawn until the next round.", user->user_id);
}

void GameModeBombDefuse::OnDisconnected(const std::shared_ptr<User>& user) {
    // Nor does a bot take the place of one who leaves before the next round.
    GameModeTimed::OnDisconnected(user);  // NOLINT(bugprone-parent-virtual-call)
    const auto info = matchStats.GetPlayerInfoByUserID(user->user_id);
    if (!info) return Log::Warning("Team not found for user {} on disconnect.", user->user_id);

    // Comes before Leave, while the player still has record and body, so that the bomb stays in
    // play for the rest of red.
    DropBomb(*info);
    Log::Info("Player {} disconnected. Preparing to replace with bot.", user->user_id);
    const auto bot = Leave(*user)->AddPlayer(GetNextBot());
    // Only in the buy phase does the bot get a body straight away. In a round being fought the
    // side stays one short until SpawnPlayers.
    if (Phase() == GamePhase::BuyPhase) {
        Log::Info("Buy phase active. Spawning bot immediately for disconnected player {}.", user->user_id);
        SpawnBotInstantly(bot);
    } else if (IsMatchPlaying()) {
        Log::Info("Match is active. Bot will not spawn until the next round.");
    } else {
        Log::Info("Match is not active. Bot will join in the next round.");
    }
    // The one who left may have been the last of a side. Outside an open round this does nothing.
    CheckWinConditions();
}

void GameModeBombDefuse::DropBomb(const PlayerInfo& info) {
    // A corpse has dropped its bomb already.
    const auto body = FindBody(info);
    // TakeBomb stands last because it changes the inventory: it runs only for a living body, and
    // an item is dropped only if a bomb was really taken.
    if (body && body->IsAlive() && TakeBomb(body->Inventory())) SpawnDroppedItem(ServerWorld(), body->GetPos(), kBomb);
}

std::optional<std::vector<ItemMarketGame>> GameModeBombDefuse::GetMarketItems(std::int32_t userID) const {
    const TeamInfo* team = matchStats.GetTeamByUserID(userID);
    // A user without a team gets no list at all, which is different from an empty shop.
    if (!team) return std::nullopt;
    return ItemMarketGame::ListOf(team->GetTeamName() == kTeamRed ? redShop : blueShop);
}

// The bomb is among what drops, so it outlasts a carrier who is killed.
bool GameModeBombDefuse::DropsOnDeath(std::uint8_t itemID) const { return itemID != ItemIds::kKnife; }

std::string GameModeBombDefuse::MatchInfo() const {
    if (HasWinner()) return GameModeTwoTeams::MatchInfo();

    // The time turns red only while a bomb is ticking. The score follows on a second line, such as
    // "3 : 2" with red first, and is left out if either team is missing.
    const std::string time = Phase() == GamePhase::BombPlanted ? "<color=red>" + TimeLeft() + "</color>" : TimeLeft();
    const TeamInfo* red = matchStats.GetTeamByName(kTeamRed);
    const TeamInfo* blue = matchStats.GetTeamByName(kTeamBlue);
    return red && blue ? fmt::format("{}\n{} : {}", time, red->GetTeamScore(), blue->GetTeamScore()) : time;
}

}  // namespace Torvane
