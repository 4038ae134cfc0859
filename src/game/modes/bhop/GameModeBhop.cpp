/*
 * Runs a timed bunny-hop course for a single team without bots. The triggers on the course call
 * OnStartTouched, RestartRun and OnFinishTouched on both sides: the server keeps a start time per
 * user and records laps, while a client keeps just its own for the HUD. A start time of 0 means
 * that no run is under way.
 */
#include "game/modes/bhop/GameModeBhop.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "game/core/Utils.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/modes/bhop/CourseTriggers.h"
#include "game/online/User.h"

namespace Torvane {

void GameModeBhop::Describe(Engine::Fields<GameModeBhop>& fields) {
    fields.Inherit<GameModeTimed>();
    fields("teamPlayersCount", &GameModeBhop::teamPlayersCount);
}

GameModeBhop::GameModeBhop() {
    // Set here so that it is already in force when Start applies the server's warm-up setting. The
    // match time of 1200 seconds is 20 minutes.
    isWarmupFixed = true;
    matchTime = 1200;
}

std::string GameModeBhop::FormatLap(double seconds) {
    // Rounding once, before the split, lets a carry reach the seconds and minutes: 59.9996 becomes
    // 60000 ms and reads 01:00.000, and 83.4567 reads 01:23.457.
    const long long milliseconds = std::llround(seconds * 1000);
    return fmt::format("{:02}:{:02}.{:03}", milliseconds / 60'000 % 60, milliseconds / 1000 % 60, milliseconds % 1000);
}

void GameModeBhop::Start() {
    GameModeTimed::Start();
    for (const auto& checkPoint : Utils::FindObjectsInCurrentSceneWithTag(GetGameObject(), "Finish"))
        SetUpCheckPoint(*checkPoint);
}

// The meshes go on both sides, but only the server sets respawn points, so a client's triggers do
// not move the player themselves.
void GameModeBhop::SetUpCheckPoint(GameObject& checkPoint) {
    for (const auto& mesh : checkPoint.GetComponentsInChildren<Engine::MeshRenderer>()) Destroy(mesh);
    if (!IsServer()) return;

    const auto collider = checkPoint.GetComponentInChildren<Engine::Collider>();
    if (!collider) return Log::Error("Cant find collider for: {}", checkPoint.Name());
    auto trigger = collider->GetComponent<CheckPoint>();
    // A CheckPoint added here has isBackToSpawn false, so only one already placed in the scene can
    // supply baseRespawn. If several do, the last one found wins.
    if (!trigger) trigger = collider->GetGameObject().AddComponent<CheckPoint>();
    trigger->Respawn = checkPoint.GetTransform().Find("CheckPoint");
    if (trigger->IsBackToSpawn()) baseRespawn = trigger->Respawn;
}

void GameModeBhop::OnMatchInitialization() {
    if (HasSpawnPoints()) {
        // HasSpawnPoints has ruled out an empty list, which front() could not take. The team gets
        // this one position as its only spawn.
        const Vector3 start = baseRespawn ? baseRespawn->Position() : SpawnPoints().front();
        AddTeam(std::string(kTeamRed), teamPlayersCount, {&start, 1});
    }
    GameModeTimed::OnMatchInitialization();
}

void GameModeBhop::OnEntityGenerated(NetworkedEntity& entity) {
    auto* player = dynamic_cast<NetworkedEntityPlayer*>(&entity);
    if (!player) return;
    // On the client too, or prediction would refuse jumps that the server makes.
    player->GetSimulation()->SetUseStamina(false);
    if (IsServer() && baseRespawn) player->NextPosition(baseRespawn->Position(), EulerAngles(baseRespawn->Rotation()));
}

void GameModeBhop::StartMatch() {
    GameModeTimed::StartMatch();
    GatherAtSpawns();
}

void GameModeBhop::OnConnected(const std::shared_ptr<User>& user) {
    GameModeTimed::OnConnected(user);
    if (TeamInfo* team = matchStats.GetTeamWhereLessRealPlayers()) SpawnPlayer(team->AddPlayer(user), 0);
}

void GameModeBhop::OnDisconnected(const std::shared_ptr<User>& user) {
    GameModeTimed::OnDisconnected(user);
    Leave(*user);
    RemoveTimer(user->user_id);
}

void GameModeBhop::OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) {
    GameModeTimed::OnEntityDeath(entity, damageSource);
    ScheduleRespawn(entity);
}

void GameModeBhop::OnStartTouched(NetworkedEntityPlayer& player) {
    const double runStart = IsServer() ? GetTimer(player.GetUserLocal()->user_id) : localPlayerStartTime;
    // Crossing the line again during a run does not restart the clock; only a back-to-spawn
    // checkpoint does that, by calling RestartRun directly.
    if (runStart == 0) RestartRun(player);
}

void GameModeBhop::RestartRun(NetworkedEntityPlayer& player) {
    if (IsServer())
        StartTimer(player.GetUserLocal()->user_id);
    else if (player.IsLocalOwner)
        localPlayerStartTime = Time::Real();
}

void GameModeBhop::OnFinishTouched(NetworkedEntityPlayer& player) {
    if (IsServer()) {
        // The lap is taken before the player is sent back to the spawn point.
        FinishTimer(player);
        player.NextPosition(player.GetPlayerInfo()->GetNextSpawnPoint(), {});
    } else if (player.IsLocalOwner) {
        localPlayerStartTime = 0;
    }
}

double GameModeBhop::GetTimer(std::int32_t userID) const {
    const auto run = players.find(userID);
    return run == players.end() ? 0 : run->second;
}

void GameModeBhop::StartTimer(std::int32_t userID) { players[userID] = Time::Real(); }

// A finish without a start is ignored. Each completed lap is announced, but the stored time
// changes only for a first or faster one: with 40.0 stored, 38.5 replaces it and 41.0 does not.
void GameModeBhop::FinishTimer(NetworkedEntityPlayer& player) {
    const User& user = *player.GetUserLocal();
    const double runStart = GetTimer(user.user_id);
    if (runStart == 0) return;

    const auto lap = static_cast<float>(Time::Real() - runStart);
    Log::Info("{} finishes in {} seconds", user.GetFullName(), FormatLap(lap));
    PlayerInfo& info = *player.GetPlayerInfo();
    if (info.GetTime() == 0 || lap < info.GetTime()) info.SetTime(lap);
    matchStats.AddMessage({user.user_id, "finishes in " + FormatLap(lap)});
    // Without this, OnStartTouched would still see the old run and not begin a new one.
    ResetTimer(user.user_id);
    MarkStatsDirty();
}

MatchStats GameModeBhop::Result() const {
    // The cache is filled into a deep copy, so the live stats stay as they are.
    MatchStats result = matchStats.DeepCopy();
    for (const auto& team : result.teamsInfo) team->FillDataFromCache();
    return result;
}

std::string GameModeBhop::MatchInfo() const {
    if (IsMatchEnded()) return PhaseText::TranslateAsMarkup(matchStats.message);
    // No deadline has been set yet, so there is no time to show.
    if (matchStats.phaseEndTime == 0) return {};
    return FormatLap(localPlayerStartTime == 0 ? 0 : Time::Real() - localPlayerStartTime) + "\n" + TimeLeft();
}

}  // namespace Torvane
