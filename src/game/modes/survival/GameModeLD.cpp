#include "game/modes/survival/GameModeLD.h"

#include "engine/base/ByteStream.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/PlayerFile.h"
#include "game/entity/attributes/Needs.h"
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"
#include "game/modes/base/GameMode.h"
#include "game/modes/match/BotTasks.h"
#include "game/modes/survival/WorldFile.h"
#include "game/network/world/WorldServer.h"
#include "game/online/User.h"
#include "game/presentation/sky/DayNightCycleV2.h"

namespace Torvane {
namespace {

constexpr int kPlayerTeams = 20;
constexpr std::string_view kBanditTeam = "team_bandits";
/// Not the id of their team, so that a user who ends up in it can still fight them.
constexpr std::uint8_t kBanditTeamID = 255;

// Seconds.
constexpr float kDayDuration = 1200;
constexpr float kMorning = 280;
constexpr std::int64_t kFirstAirdropDelay = 30;

constexpr float kAirdropRadius = 200;

std::string SaveDirectory() { return GameManager::GetInstance()->GetCurrentGameMode()->GetSaveDirectory(); }

}  // namespace

void GameModeLD::Describe(Engine::Fields<GameModeLD>& fields) {
    fields.Inherit<GameModeTimed>();
    fields("airdropSpawnRate", &GameModeLD::airdropSpawnRate);
}

GameModeLD::GameModeLD() {
    isWarmupFixed = true;
    matchTime = 1200;
    disconnectTime = 0;
}

void GameModeLD::Start() {
    GameModeTimed::Start();
    airdropSpawnTime = Utils::GetUnixTimeNow() + kFirstAirdropDelay;
    if (dayNightCycle) {
        dayNightCycle->dayDuration = kDayDuration;
        dayNightCycle->SetWorldTime(kMorning);
    }
    if (IsServer()) StartRoutine(Autosave());
}

void GameModeLD::OnMatchInitialization() {
    if (HasSpawnPoints()) {
        const std::vector<Vector3> spawns = SpawnPoints();
        for (int index = 0; index < kPlayerTeams; ++index) AddTeam(fmt::format("team{}", index), 1, spawns);
        AddTeam(std::string(kBanditTeam), 1, spawns);
    }
    GameModeTimed::OnMatchInitialization();
}

void GameModeLD::OnEntityGenerated(NetworkedEntity& entity) {
    AssignBotTasks(entity, BotRole::Bandit);
    // A player who was loaded from a file has the meters already.
    if (!dynamic_cast<NetworkedEntityPlayer*>(&entity) || entity.HasAttributes()) return;
    entity.AddAttribute(std::make_unique<Hunger>(entity));
    entity.AddAttribute(std::make_unique<Thirst>(entity));
}

void GameModeLD::UpdateMatch() {
    GameModeTimed::UpdateMatch();
    const std::int64_t now = Utils::GetUnixTimeNow();
    if (IsMatchEnded() || now < airdropSpawnTime || !GetCurrentMap()) return;
    airdropSpawnTime = now + airdropSpawnRate;
    NetworkedEntityVehicleFlight::Launch(*this, "airdrop", GetCurrentMap()->GetRandomPoint(), kAirdropRadius);
}

void GameModeLD::OnConnected(const std::shared_ptr<User>& user) {
    GameModeTimed::OnConnected(user);
    if (IsMatchEnded()) {
        ForbidRejoin(*user);
        return Kick(*user);
    }
    TeamInfo* team = matchStats.GetTeamWhereLessRealPlayers();
    if (!team) return;

    const auto info = team->AddPlayer(user);
    info->SetRandomSpawn(true);
    info->money = 0;
    info->lives = 1;
    Engine::ByteReader unused({});
    const auto player = SpawnPlayerInstantly(info);
    if (!player || !ownsSaves) return;
    if (diedSinceSaved.contains(user->user_id))
        return Log::Warning("Player ID: {} died and left before a save removed the file, and starts afresh",
                            user->user_id);
    player->Load(unused);
}

void GameModeLD::OnDisconnected(const std::shared_ptr<User>& user) {
    GameModeTimed::OnDisconnected(user);
    // The others and the world are saved too, as at an autosave. Saved alone, the file would be newer than the chests
    // that the player took from or put into, and a server that stopped short of its next save would bring back a
    // chest that lost what the player put in, or still holds what the player took.
    // A failed save leaves the file from before a death, which must not be handed back on a return.
    if (matchStats.GetPlayerInfoByUserID(user->user_id)) {
        GameModeTimed::SaveWorld();
        if (SaveFiles()) diedSinceSaved.erase(user->user_id);
    }
    Leave(*user);
}

void GameModeLD::OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) {
    GameModeTimed::OnEntityDeath(entity, damageSource);
    const auto* victim = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (!victim || !victim->GetUser()) return;
    if (victim->GetUser()->isBot) {
        matchStats.RemovePlayer(victim->GetUser()->user_id);
    } else {
        diedSinceSaved.insert(victim->GetUser()->user_id);
        ScheduleRespawn(entity);
    }
}

Ref<NetworkedObject> GameModeLD::SpawnBot(Vector3 pos) {
    TeamInfo* bandits = matchStats.GetTeamByName(kBanditTeam);
    if (!bandits) return {};
    return SpawnBody(bandits->AddPlayer(GetNextBot()), pos, kBanditTeamID);
}

Routine GameModeLD::Autosave() {
    while (true) {
        co_await WaitForSeconds(Settings::GetInstance().SrvSaveWorldInterval);
        SaveWorld();
    }
}

bool GameModeLD::SavePlayer(const User& user, Engine::Files::Batch& batch) {
    if (const auto player = ServerWorld().GetPlayerByID(user.user_id); player && player->CanSave()) {
        Engine::ByteWriter writer;
        if (!PlayerFile::Save(*player, writer, batch)) return false;
        diedSinceSaved.erase(user.user_id);
        return true;
    }
    // What it carried lies where it fell, and the next body starts with nothing: a file kept from before the death
    // would hand it out a second time to a player who leaves before the respawn.
    if (diedSinceSaved.contains(user.user_id)) PlayerFile::Discard(user, batch);
    return false;
}

void GameModeLD::SaveWorld() {
    GameModeTimed::SaveWorld();
    SaveFiles();
}

bool GameModeLD::SaveFiles() {
    if (!ownsSaves) return true;
    // All files change together or not at all: a full disk, or a server killed in the middle, leaves the chests and
    // the pockets of one moment, and nothing that was moved between them is lost or doubled.
    Engine::Files::Batch batch(&saved);
    int players = 0;
    try {
        for (const auto& user : matchStats.GetAllPlayers()) players += SavePlayer(*user, batch) ? 1 : 0;
        if (!isWorldLoaded) batch.Commit();
    } catch (const std::exception& failure) {
        Log::Error("[SaveWorld] Error occurred during save: {}", failure.what());
        return false;
    }
    if (isWorldLoaded && !WorldFile::Save(SaveDirectory(), *this, batch)) return false;
    if (players > 0) Log::Info("Saved the files of {} player{}", players, players == 1 ? "" : "s");
    return true;
}

void GameModeLD::LoadWorld() {
    GameModeTimed::LoadWorld();
    ownsSaves = WorldFile::BelongsTo(SaveDirectory(), *this);
    isWorldLoaded = ownsSaves && WorldFile::Load(SaveDirectory(), *this);
}

std::string GameModeLD::MatchInfo() const {
    if (IsMatchEnded()) return PhaseText::TranslateAsMarkup(matchStats.message);
    return matchStats.phaseEndTime == 0 ? std::string() : TimeLeft();
}

}  // namespace Torvane
