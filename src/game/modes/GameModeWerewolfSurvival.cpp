/*
 * Plays human users against a single wave of entities, with deaths and the clock deciding the
 * result. Users are taken in until the match starts; StartMatch then drops the wave, and a human
 * death during play leads to a count of the living. When nobody is left the werewolves win at
 * once, otherwise OnTimeUp gives the victory to the humans.
 */
#include "game/modes/GameModeWerewolfSurvival.h"

#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

// Start adds the team under this name and OnConnected looks it up by the same name, so both must
// use the constant.
constexpr std::string_view kHumanTeam = "players";
constexpr int kMaxHumans = 5;
constexpr int kMaxWerewolves = 15;

constexpr int kWaveSize = 5;
// The largest value that the 8-bit health parameter of SpawnEntity can hold.
constexpr std::uint8_t kWerewolfHealth = 255;
constexpr int kWaveSpread = 100;  ///< Units from the origin, along x and z.
constexpr float kWaveHeight = 90;

Vector3 GetRandomSpawnPosition() {
    const int x = Random::Range(-kWaveSpread, kWaveSpread);
    const int z = Random::Range(-kWaveSpread, kWaveSpread);
    return {x, kWaveHeight, z};
}

// Wave entities without a user and bots both fail this test, so neither keeps the humans' side
// alive.
bool IsHuman(const NetworkedEntityHumanoid* humanoid) {
    return humanoid && humanoid->GetUser() && !humanoid->GetUser()->isBot;
}

}  // namespace

void GameModeWerewolfSurvival::Describe(Engine::Fields<GameModeWerewolfSurvival>& fields) {
    fields.Inherit<GameModeBase>();
    fields("warmupTime", &GameModeWerewolfSurvival::warmupTime);
    // The key differs from the member name: content sets matchTime through "matchDurationSeconds".
    fields("matchDurationSeconds", &GameModeWerewolfSurvival::matchTime);
    fields("disconnectTime", &GameModeWerewolfSurvival::disconnectTime);
    fields("waveEntityID", &GameModeWerewolfSurvival::waveEntityID);
}

GameModeWerewolfSurvival::GameModeWerewolfSurvival() {
    warmupTime = 20;
    isWarmupFixed = true;
    matchTime = 900;
}

void GameModeWerewolfSurvival::Start() {
    GameModeTimed::Start();
    AddTeam(std::string(kHumanTeam), kMaxHumans);
    AddTeam("werewolfs", kMaxWerewolves);
}

void GameModeWerewolfSurvival::OnConnected(const std::shared_ptr<User>& user) {
    GameModeTimed::OnConnected(user);
    // Turned away before a record is made, so a latecomer never enters the team.
    if (IsMatchStarted() || IsMatchEnded()) return Kick(*user);

    const auto info = matchStats.GetTeamByName(kHumanTeam)->AddPlayer(user);
    // A user who reconnects during the warm-up takes over the living body; a second one is spawned
    // only if there is none.
    if (!ReturnToBody(*info)) SpawnPlayer(info, 0);
}

void GameModeWerewolfSurvival::StartMatch() {
    GameModeTimed::StartMatch();
    SpawnInitialWave();
}

void GameModeWerewolfSurvival::SpawnInitialWave() {
    for (int i = 0; i < kWaveSize; ++i) SpawnEntity(waveEntityID, GetRandomSpawnPosition(), {}, kWerewolfHealth);
}

void GameModeWerewolfSurvival::OnTimeUp() { EndMatch("TEXT_PHASE_HUMAN_VICTORY"); }

void GameModeWerewolfSurvival::OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) {
    GameModeTimed::OnEntityDeath(entity, damageSource);
    const auto* victim = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (!IsMatchPlaying() || !IsHuman(victim)) return;

    ForbidRejoin(*victim->GetUser());
    // With two humans left, the first death counts 1 and is announced, the next counts 0 and ends
    // the match.
    const auto survivors = std::ranges::count_if(
        Humanoids(), [](const auto& humanoid) { return humanoid->IsAlive() && IsHuman(humanoid.Get()); });
    if (survivors == 0)
        EndMatch("TEXT_PHASE_WEREWOLF_VICTORY");
    else
        AnnounceSurvivors(static_cast<int>(survivors));
}

std::string GameModeWerewolfSurvival::MatchInfo() const {
    if (IsMatchEnded()) return PhaseText::TranslateAsMarkup(matchStats.message);
    return ShowsSurvivors() ? GameModeTimed::MatchInfo() : TimeLeft();
}

}  // namespace Torvane
