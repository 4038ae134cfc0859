/*
 * Runs a match that lasts until one participant is left. OnMatchInitialization fills a grid with
 * teams of bots, whose places connecting users take until the start. StartMatch then seats
 * everybody in a plane, and UpdateMatch, working by the Unix clock, spawns the zone and sends
 * supply flights while the zone has a further phase. A death can put its victim in
 * playersToRespawn, which the next flight empties. The same list keeps a participant without a
 * body in the survivor count, and that count ends the match.
 */
#include "game/modes/GameModeBR.h"

#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/entity/vehicles/NetworkedEntitySaveZone.h"
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"
#include "game/item/ItemIds.h"
#include "game/modes/match/BotTasks.h"
#include "game/modes/match/Map.h"
#include "game/network/world/WorldServer.h"
#include "game/online/User.h"
#include "game/presentation/sky/DayNightCycleV2.h"

namespace Torvane {
namespace {

constexpr float kSpawnGridSpacing = 2;
constexpr float kTransportDropRadius = 400;
/// A supply flight drops within this share of the radius that the zone shrinks to next.
constexpr float kSupplyDropShare = 0.1f;
constexpr float kZoneHeight = 90;
constexpr float kZoneDiameter = 1500;
constexpr std::int32_t kRespawnPrice = 1000;
constexpr std::int32_t kSecondLifePrice = 2000;

// Seconds. The day is so long that the light stays as the match found it.
constexpr float kDayDuration = 43200;
constexpr float kMorning = 8640;
constexpr float kAfternoon = 24000;
constexpr float kEvening = 28500;

// Either a life or the money is enough: with no lives left, 999 is refused and 1000 accepted.
bool CanAffordRespawn(const PlayerInfo& info) { return info.lives > 0 || info.money >= kRespawnPrice; }

}  // namespace

void GameModeBR::Describe(Engine::Fields<GameModeBR>& fields) {
    fields.Inherit<GameModeTimed>();
    fields("saveZoneSpawnTime", &GameModeBR::saveZoneSpawnTime);
    fields("airdropSpawnTime", &GameModeBR::airdropSpawnTime);
    fields("playerSpawn", &GameModeBR::playerSpawn);
    fields("playerSpawnRows", &GameModeBR::playerSpawnRows);
    fields("playerSpawnCols", &GameModeBR::playerSpawnCols);
    fields("teamsCount", &GameModeBR::teamsCount);
    fields("teamPlayersCount", &GameModeBR::teamPlayersCount);
}

GameModeBR::GameModeBR() { warmupTime = 20; }

void GameModeBR::Start() {
    GameModeTimed::Start();
    if (!dayNightCycle) return;
    dayNightCycle->dayDuration = kDayDuration;
    // The second draw is independent of the first, so with evenly spread draws morning comes up
    // half the time and the other two a quarter each.
    dayNightCycle->SetWorldTime(Random::Value() > 0.5f ? kMorning : Random::Value() > 0.5f ? kAfternoon : kEvening);
}

void GameModeBR::OnMatchInitialization() {
    // The grid caps the number of teams, one to a cell: the default 7 by 7 has room for all 20,
    // while a 3 by 3 grid would stop at 9.
    for (int index = 0; index < std::min(teamsCount, playerSpawnRows * playerSpawnCols); ++index) {
        // Both terms divide by the column count. With 7 columns, index 9 falls in column 2 of row
        // 1, which is 4 along x and 2 along z from the corner.
        const Vector3 spawn =
            playerSpawn + kSpawnGridSpacing * Vector3(index % playerSpawnCols, 0, index / playerSpawnCols);
        TeamInfo& team = AddTeam(fmt::format("team{}", index), teamPlayersCount, {&spawn, 1});
        while (team.CanPlayerJoinInTeam()) SpawnBotInstantly(team.AddPlayer(GetNextBot()));
    }
    GameModeTimed::OnMatchInitialization();
}

void GameModeBR::OnEntityGenerated(NetworkedEntity& entity) { AssignBotTasks(entity, BotRole::Scavenger); }

void GameModeBR::StartMatch() {
    // The phase ends at the very moment UpdateMatch uses to spawn the zone, so the two sums have
    // to change together.
    EnterPhase(GamePhase::ActiveRound, PhaseText::kMatchStarted, _matchStartedTime + saveZoneSpawnTime);

    const auto flight = NetworkedEntityVehicleFlight::Launch(*this, "default", {}, kTransportDropRadius);
    std::vector<std::int32_t> accepted;
    for (const auto& humanoid : Humanoids()) {
        humanoid->RestoreFullHealth();
        humanoid->SetRidingEntity(flight);
        // Bots ride along but are not reported, so a match of bots alone sends nothing.
        if (const User* user = humanoid->GetUser(); user && !user->isBot) accepted.push_back(user->user_id);
    }
    if (accepted.empty()) return;
    Log::Info("Set players match accepted");
    ReportUsers(std::move(accepted), "match_accepted");
}

void GameModeBR::UpdateMatch() {
    const std::int64_t now = Utils::GetUnixTimeNow();
    // A death decides at once. Between deaths the count still changes, as the plane's passengers come back and the
    // dead who can pay for a seat lose their bodies, so it is shown afresh once a second from the start on.
    if (now != survivorsShownAt) {
        // Updates within the same second skip this. The team is thrown away here: this path only
        // announces and never ends the match.
        survivorsShownAt = now;
        TeamInfo* lastTeam = nullptr;
        AnnounceSurvivors(Survivors(lastTeam));
    }
    // The flag guards against a second zone, because the reference is emptied again by EndMatch.
    if (!isSaveZoneSpawned && now >= _matchStartedTime + saveZoneSpawnTime) SpawnSaveZone();
    if (!networkObjectSaveZone || haveRespawnsStopped) return;

    if (!AreRespawnsOffered()) {
        // Those who still waited for a flight are out, which can decide the match without another death.
        haveRespawnsStopped = true;
        // Must come before the count, since Survivors includes whoever is in this list. With one
        // alive and two waiting it would find three; once cleared it finds one, and the match is
        // won.
        playersToRespawn.clear();
        CountSurvivors();
    } else if (now >= _airdropSpawnTime) {
        // The stored time starts at 0, so the first flight leaves as soon as there is a zone with
        // a next phase. Later ones are timed from the actual departure, so a late update shifts
        // the schedule and sends no extra flights.
        _airdropSpawnTime = now + airdropSpawnTime;
        SendSupplyFlight();
    }
}

void GameModeBR::SpawnSaveZone() {
    isSaveZoneSpawned = true;
    // The map point is two-dimensional: its y becomes the world's z, and the height is fixed.
    const Vector2 centre = GetCurrentMap() ? GetCurrentMap()->GetRandomPoint() : Vector2{};
    EntityDataContainer payload = NewEntityRecord(EntityID::kSaveZone, {centre.x, kZoneHeight, centre.y});
    payload.entityData.floatValue = kZoneDiameter;
    networkObjectSaveZone = ServerWorld().InstantiateEntity(std::move(payload)).As<NetworkedEntitySaveZone>();
}

void GameModeBR::SendSupplyFlight() {
    const Vector3 centre = networkObjectSaveZone->GetPos();
    // Relies on the caller having checked AreRespawnsOffered, as there must be a next phase to
    // ask. A next size of 300 gives a drop radius of 30.
    const float dropRadius = networkObjectSaveZone->NextPhase()->GetSize() * kSupplyDropShare;
    StartRoutine(
        GetPassangers(NetworkedEntityVehicleFlight::Launch(*this, "airdrop", {centre.x, centre.z}, dropRadius)));
}

Routine GameModeBR::GetPassangers(Ref<NetworkedEntityVehicleFlight> flight) {
    // The plane and then the passengers must have started before those sit down.
    co_await NextFrame();
    std::vector<Ref<NetworkedEntityHumanoid>> passengers;
    // The queue is emptied only after the wait, so a death in between still makes this flight.
    // Taking it whole means that one payment buys one seat.
    for (const auto& info : std::exchange(playersToRespawn, {})) passengers.push_back(RespawnEntity(info));

    co_await WaitForPhysicsStep();
    // RespawnEntity returns an empty reference for a participant who has left, and those are
    // skipped.
    for (const auto& passenger : passengers)
        if (passenger) passenger->SetRidingEntity(flight);
}

Ref<NetworkedEntityHumanoid> GameModeBR::RespawnEntity(const std::shared_ptr<PlayerInfo>& info) {
    return info && info->user ? SpawnParticipantInstantly(info) : nullptr;
}

// Also false before the zone exists, which is why UpdateMatch tests for the zone first. Otherwise
// the opening would pass for the end of the respawns.
bool GameModeBR::AreRespawnsOffered() const { return networkObjectSaveZone && networkObjectSaveZone->HasNextPhase(); }

void GameModeBR::OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) {
    GameModeTimed::OnEntityDeath(entity, damageSource);
    const auto* victim = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (!IsMatchStarted() || !victim) return;

    if (const User* user = victim->GetUser(); user && !user->isBot) ForbidRejoin(*user);
    CountSurvivors();
    // The phase is asked for again because CountSurvivors may just have ended the match, and then
    // nobody should be charged for a seat.
    if (victim->GetPlayerInfo() && IsMatchStarted() && AreRespawnsOffered()) GrantRespawn(victim->GetPlayerInfo());
}

void GameModeBR::GrantRespawn(const std::shared_ptr<PlayerInfo>& info) {
    if (!CanAffordRespawn(*info)) return;
    // Lives go before money. With 1 life and 1500 money, the first death costs the life, the
    // second leaves 500, and a third is refused.
    if (info->lives > 0)
        --info->lives;
    else
        info->money -= kRespawnPrice;
    playersToRespawn.push_back(info);
}

int GameModeBR::Survivors(TeamInfo*& lastTeam) const {
    int alivePlayers = 0;
    for (const auto& team : matchStats.teamsInfo) {
        for (const auto& info : team->GetPlayersInfo()) {
            // Without a body, what counts is a seat already paid for: what is left to spend decides only the next
            // death, and one who died before seats were offered has none.
            const auto body = FindBody(*info);
            // A body outweighs the list: a dead one keeps its owner out of the count even with a
            // seat paid for, until the body is gone.
            if (body ? !body->IsAlive() : std::ranges::find(playersToRespawn, info) == playersToRespawn.end()) continue;
            ++alivePlayers;
            lastTeam = team.get();
        }
    }
    return alivePlayers;
}

void GameModeBR::CountSurvivors() {
    TeamInfo* lastTeam = nullptr;
    const int alivePlayers = Survivors(lastTeam);
    // The team is set whenever the count is above zero, so it can be dereferenced in the case of
    // one survivor.
    if (alivePlayers == 0)
        EndMatch(PhaseText::kDraw);
    else if (alivePlayers == 1)
        EndMatchWonBy(*lastTeam);
    else
        AnnounceSurvivors(alivePlayers);
}

void GameModeBR::EndMatch(std::string_view text) {
    // Emptying the reference first means that a repeated call finds no zone to destroy. From here
    // on IsInSafeZone is true everywhere.
    if (const auto zone = std::exchange(networkObjectSaveZone, {})) ServerWorld().DestroyNetworkObject(zone->networkID);
    GameModeTimed::EndMatch(text);
}

void GameModeBR::OnConnected(const std::shared_ptr<User>& user) {
    GameModeTimed::OnConnected(user);
    if (!IsMatchStarted() && !IsMatchEnded()) {
        if (const auto info = JoinInPlaceOfBot(user)) SpawnPlayerInstantly(info);
        return;
    }

    const auto info = matchStats.GetPlayerInfoByUserID(user->user_id);
    // The record must point at the user object of the new connection before the body is handed
    // back. Whoever has no record or no body to return to is turned away below.
    if (info) info->user = user;
    if (info && ReturnToBody(*info)) return;
    ForbidRejoin(*user);
    Kick(*user);
}

void GameModeBR::OnDisconnected(const std::shared_ptr<User>& user) {
    GameModeTimed::OnDisconnected(user);
    // Once the match runs, body and record stay for the user's return.
    if (IsMatchStarted() || IsMatchEnded()) return;
    if (TeamInfo* team = Leave(*user)) SpawnBotInstantly(team->AddPlayer(GetNextBot()));
}

std::optional<std::vector<ItemMarketGame>> GameModeBR::GetMarketItems(std::int32_t) const {
    return std::vector<ItemMarketGame>{{.displayName = "second_live",
                                        .price = kSecondLifePrice,
                                        .isPassive = true,
                                        .item = GameManager::GetInstance()->GetItemByID(ItemIds::kSecondLife)}};
}

bool GameModeBR::IsInSafeZone(Vector3 position) const {
    // Before the zone appears everywhere counts as inside. Afterwards only the horizontal distance
    // matters, and the edge itself is still inside.
    return !networkObjectSaveZone ||
           Length(Flat(position - networkObjectSaveZone->GetPos())) <= networkObjectSaveZone->GetZoneRadius();
}

void GameModeBR::UpdateZonePhase(std::int64_t zoneTime) {
    matchStats.phaseEndTime = zoneTime;
    MarkStatsDirty();
}

}  // namespace Torvane
