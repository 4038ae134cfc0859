/*
 * Drives a match from phase to phase on the server and turns the resulting state into HUD text on
 * a client. Each server frame switches on the phase in matchStats, and EnterPhase replaces phase,
 * message and deadline together and marks the stats for sending. The two main deadlines are fixed
 * once in Start, while the end phase gets its own when the match ends. Derived modes hook in
 * through StartMatch, UpdateMatch and OnTimeUp, and finish through EndMatch.
 */
#include "game/modes/base/GameModeTimed.h"

#include "engine/content/Localisation.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/network/VornNetworkManager.h"
#include "game/online/BackendHandler.h"
#include "game/online/User.h"
#include "game/ui/hud/UIInGame.h"

namespace Torvane {
namespace {

constexpr std::string_view kSpawnTag = "Respawn";
// Both the writer, AnnounceSurvivors, and the reader, ShowsSurvivors, depend on this prefix to
// recognise the message.
constexpr std::string_view kSurvivorsPrefix = "Alive:";

}  // namespace

void GameModeTimed::Describe(Engine::Fields<GameModeTimed>& fields) {
    fields.Inherit<GameModeBase>();
    fields("warmupTime", &GameModeTimed::warmupTime);
    fields("matchTime", &GameModeTimed::matchTime);
    fields("disconnectTime", &GameModeTimed::disconnectTime);
}

void GameModeTimed::Start() {
    GameModeBase::Start();
    // The setting must be applied before the deadlines are computed below, since they are not
    // derived again. Starting at 1000 with a warm-up of 60 and a match of 600 seconds gives 1060
    // and 1660.
    if (const std::int64_t configured = Settings::GetInstance().SrvWarmUpTime; configured > 0)
        SetWarmupTime(configured);
    _matchStartedTime = Utils::GetUnixTimeNow() + warmupTime;
    _matchEndTime = _matchStartedTime + matchTime;
}

void GameModeTimed::SetWarmupTime(std::int64_t seconds) {
    if (!isWarmupFixed) warmupTime = seconds;
}

void GameModeTimed::Update() {
    GameModeBase::Update();
    if (IsServer())
        UpdatePhase();
    else if (const auto hud = UIInGame::GetInstance())
        hud->SetMatchInfo(MatchInfo());
}

// The Warmup case lasts a single frame, because StartWarmup moves on to MatchStart at once. Scores
// are reset before StartMatch, so that what was scored in the warm-up does not count and overrides
// begin with cleared scores.
void GameModeTimed::UpdatePhase() {
    switch (Phase()) {
        case GamePhase::Warmup: StartWarmup(); break;
        case GamePhase::MatchStart:
            if (!IsPhaseOver()) break;
            Log::Info("The match starts");
            matchStats.started_at = Utils::GetUnixTimeNow();
            ReportStatus("started");
            matchStats.ResetAllTeamsScore();
            StartMatch();
            break;
        case GamePhase::MatchEnd:
            // Shutting down ends the process, which would take an unanswered result with it.
            if (IsPhaseOver() && !isResultInFlight) DisconnectServer();
            break;
        default: UpdateMatch();
    }
}

void GameModeTimed::StartWarmup() {
    Log::Info("Warm-up and waiting for players");
    ReportStatus("warmup");
    EnterPhase(GamePhase::MatchStart, PhaseText::kWarmup, _matchStartedTime);
}

void GameModeTimed::StartMatch() { EnterPhase(GamePhase::ActiveRound, PhaseText::kMatchStarted, _matchEndTime); }

void GameModeTimed::UpdateMatch() {
    if (Utils::GetUnixTimeNow() >= _matchEndTime) OnTimeUp();
}

void GameModeTimed::OnTimeUp() { EndMatch(PhaseText::kDraw); }

// The guard makes a second call harmless, so the first result stands. The end time and phase are
// set before SendResult, because the result is taken from matchStats at that moment. A match
// ending at 5000 with the default delay of 10 may shut down from 5010 on.
void GameModeTimed::EndMatch(std::string_view text) {
    if (IsMatchEnded()) return;
    Log::Info("The match was over");
    matchStats.ended_at = Utils::GetUnixTimeNow();
    EnterPhase(GamePhase::MatchEnd, text, matchStats.ended_at + disconnectTime);
    ReportStatus("end_match");
    SendResult();
}

void GameModeTimed::ReportStatus(std::string status) {
    if (!ReportsToBackend()) return;
    StartRoutine(BackendHandler::GetInstance()->UpdateServerStatus(std::move(status), [](bool) {}));
}

void GameModeTimed::ReportUsers(std::vector<std::int32_t> userIDs, std::string action) {
    if (!ReportsToBackend()) return;
    StartRoutine(BackendHandler::GetInstance()->UpdateServerUsersCoroutine(std::move(userIDs), std::move(action)));
}

void GameModeTimed::SendResult() {
    if (!GetCurrentMap()) return Log::Warning("map is null! results will not recorded");
    if (!ReportsToBackend()) return;
    // Set before the routine starts, so that a quick answer cannot be overwritten by it. The
    // callback clears it on success and failure alike, and the early returns above leave it false,
    // so a result that is not sent does not hold up the shut-down.
    isResultInFlight = true;
    StartRoutine(BackendHandler::GetInstance()->SendMatchResult(Result(), [this](bool) { isResultInFlight = false; }));
}

// The text must begin with kWinner, because HasWinner recognises a won match by that prefix alone.
void GameModeTimed::EndMatchWonBy(std::string_view winnerName) {
    EndMatch(fmt::format("{}:{}", PhaseText::kWinner, winnerName));
}

void GameModeTimed::EndMatchWonBy(TeamInfo& team) {
    team.SetWinner(true);
    EndMatchWonBy(team.GetTeamName());
}

void GameModeTimed::EnterPhase(GamePhase phase, std::string_view message, std::int64_t endTime) {
    matchStats.gamePhaseID = phase;
    matchStats.message = message;
    matchStats.phaseEndTime = endTime;
    MarkStatsDirty();
}

bool GameModeTimed::IsPhaseOver() const { return Utils::GetUnixTimeNow() >= matchStats.phaseEndTime; }

void GameModeTimed::AnnounceSurvivors(int count) {
    std::string message = fmt::format("{}{}", kSurvivorsPrefix, count);
    // Unchanged text returns early, so a mode can call this every frame without marking the stats
    // each time. A count of 5 gives "Alive:5".
    if (message == matchStats.message) return;
    matchStats.message = std::move(message);
    MarkStatsDirty();
}

void GameModeTimed::ScheduleRespawn(NetworkedEntity& victim) {
    const auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&victim);
    if (humanoid && humanoid->GetPlayerInfo()) SpawnParticipant(humanoid->GetPlayerInfo(), kRespawnDelay);
}

void GameModeTimed::GatherAtSpawns() {
    for (const auto& humanoid : Humanoids()) {
        if (!humanoid->GetPlayerInfo()) continue;
        humanoid->NextPosition(humanoid->GetPlayerInfo()->GetNextSpawnPoint(), kSpawnRotation);
        humanoid->RestoreFullHealth();
    }
}

// Team ids follow the order of creation and start at 1: the first team gets 1, the second 2.
TeamInfo& GameModeTimed::AddTeam(std::string name, std::int32_t maxPlayers, std::span<const Vector3> spawns) {
    const auto team =
        std::make_shared<TeamInfo>(static_cast<std::uint8_t>(matchStats.teamsInfo.size() + 1), std::move(name));
    team->SetMaxPlayersInTeam(maxPlayers);
    team->SetSpawns(spawns);
    matchStats.AddTeam(team);
    return *team;
}

std::vector<Vector3> GameModeTimed::SpawnPoints(std::string_view namePart) const {
    std::vector<Vector3> positions;
    // Only the point's name is lowered, so `namePart` has to be passed in lower case. The empty
    // default accepts every tagged point.
    for (const auto& point : Utils::FindObjectsInCurrentSceneWithTag(GetGameObject(), kSpawnTag))
        if (Strings::Contains(Strings::ToLower(point->Name()), namePart))
            positions.push_back(point->GetTransform().Position());
    return positions;
}

bool GameModeTimed::HasSpawnPoints() const {
    if (!SpawnPoints().empty()) return true;
    Log::Error("Spawn point is not set");
    return false;
}

std::shared_ptr<PlayerInfo> GameModeTimed::JoinInPlaceOfBot(const std::shared_ptr<User>& user) {
    TeamInfo* team = matchStats.GetTeamWhereLessRealPlayers();
    if (!team) return nullptr;
    // The bot goes first, so that a full team has a place free when the user is added.
    if (const auto bot = team->GetFirstBot()) Leave(*bot);
    return team->AddPlayer(user);
}

TeamInfo* GameModeTimed::Leave(const User& user) {
    TeamInfo* team = matchStats.GetTeamByUserID(user.user_id);
    if (!team) return nullptr;
    // Bodies are matched by their PlayerInfo, so this must come before RemovePlayer, while the
    // team can still look that record up.
    DestroyBodies(*team->GetPlayerInfoByID(user.user_id));
    team->RemovePlayer(user.user_id);
    MarkStatsDirty();
    return team;
}

void GameModeTimed::ForbidRejoin(const User& user) {
    Log::Info("Set player Name: {} can't to rejoin", user.name);
    ReportUsers({user.user_id}, "rejoin_false");
}

void GameModeTimed::Kick(const User& user) {
    // A ban of any length only drops the connection; only the ban list keeps a user out.
    constexpr int kKickMinutes = 100;
    VornNetworkManagerInstance->BanPlayer(user.user_id, kKickMinutes);
}

std::string GameModeTimed::TimeLeft() const {
    const std::int64_t now = Utils::GetUnixTimeNow();
    // Taking the later of deadline and now keeps the difference from going negative: 125 seconds
    // ahead reads 02:05, and a deadline already past reads 00:00.
    const std::int64_t seconds = std::max(matchStats.phaseEndTime, now) - now;
    return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

bool GameModeTimed::ShowsSurvivors() const { return matchStats.message.starts_with(kSurvivorsPrefix); }

// The synchronised message decides the layout: a winner, a survivor count or, for other text, the
// target score.
std::string GameModeTimed::MatchInfo() const {
    if (HasWinner()) return TimeLeft() + "\n" + PhaseText::TranslateAsMarkup(matchStats.message);
    if (ShowsSurvivors()) return TimeLeft() + "\n" + Engine::Text::Escape(matchStats.message);
    return fmt::format("{}\n{}:{}", TimeLeft(), Engine::Translate("TARGET"), targetScore);
}

}  // namespace Torvane
