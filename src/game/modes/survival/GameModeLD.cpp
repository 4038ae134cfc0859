#include "game/modes/survival/GameModeLD.h"

#include <chrono>

#include "engine/base/ByteStream.h"
#include "engine/base/Jobs.h"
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

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Returns the failure, if any.
std::optional<std::string> Commit(const Engine::Files::Changes& changes, Engine::Files::Batch::Committed& saved,
                                  std::string& failedWrite, double& milliseconds) {
    const auto start = Clock::now();
    std::optional<std::string> failure;
    try {
        changes.Commit(&saved, &failedWrite);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    milliseconds += MillisecondsSince(start);
    return failure;
}

}  // namespace

struct GameModeLD::Writing {
    Save save;  ///< The job reads its changes, and the frame may forget some of its deaths meanwhile.
    Engine::Files::Batch::Committed saved;
    std::optional<std::string> failure;
    std::string failedWrite;
    double milliseconds = 0;
    /// Last, so that it is waited for before the rest goes.
    std::unique_ptr<Engine::Jobs::Background> job;
};

void GameModeLD::Save::After(Save earlier) {
    changes.After(std::move(earlier.changes));
    players.merge(earlier.players);
    forgets.merge(earlier.forgets);
    if (!worldEntities) worldEntities = earlier.worldEntities;
    milliseconds += earlier.milliseconds;
}

void GameModeLD::Describe(Engine::Fields<GameModeLD>& fields) {
    fields.Inherit<GameModeTimed>();
    fields("airdropSpawnRate", &GameModeLD::airdropSpawnRate);
}

GameModeLD::GameModeLD() {
    isWarmupFixed = true;
    matchTime = 1200;
    disconnectTime = 0;
}

GameModeLD::~GameModeLD() { FinishSaves(); }

void GameModeLD::Start() {
    GameModeTimed::Start();
    airdropSpawnTime = Utils::GetUnixTimeNow() + kFirstAirdropDelay;
    if (dayNightCycle) {
        dayNightCycle->dayDuration = kDayDuration;
        dayNightCycle->SetWorldTime(kMorning);
    }
    if (IsServer()) StartRoutine(Autosave());
}

void GameModeLD::Update() {
    GameModeTimed::Update();
    if (!TakeWritten(false) || !held) return;
    Save next = std::move(*held);
    held.reset();
    Write(std::move(next));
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
    // Back before the departure's save is on disk, which would replace what is loaded now, and may be the one that
    // writes the file of a life after the death or removes the file from before it.
    if (IsWritingFileOf(user->user_id)) FinishSaves();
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
        SaveFiles(user->user_id, false);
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
        // A save that is not on disk yet holds the body from before the death.
        const std::int32_t userID = victim->GetUser()->user_id;
        diedSinceSaved.insert(userID);
        if (writing) writing->save.forgets.erase(userID);
        if (held) held->forgets.erase(userID);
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
        GameModeTimed::SaveWorld();
        SaveFiles(0, false);
    }
}

bool GameModeLD::SavePlayer(const User& user, Save& save) {
    if (const auto player = ServerWorld().GetPlayerByID(user.user_id); player && player->CanSave()) {
        Engine::ByteWriter writer;
        if (!PlayerFile::Save(*player, writer, save.changes)) return false;
        save.players.insert(user.user_id);
        save.forgets.insert(user.user_id);
        return true;
    }
    // What it carried lies where it fell, and the next body starts with nothing: a file kept from before the death
    // would hand it out a second time to a player who leaves before the respawn.
    if (diedSinceSaved.contains(user.user_id) && PlayerFile::Discard(user, save.changes))
        save.forgets.insert(user.user_id);
    return false;
}

void GameModeLD::SaveWorld() {
    GameModeTimed::SaveWorld();
    SaveFiles(0, true);
}

void GameModeLD::SaveFiles(std::int32_t leaving, bool isStop) {
    // Nothing may be left on the disk at a stop, nor change it afterwards.
    if (isStop) FinishSaves();
    if (!ownsSaves) {
        diedSinceSaved.erase(leaving);
        return;
    }
    // All files change together or not at all: a full disk, or a server killed in the middle, leaves the chests and
    // the pockets of one moment, and nothing that was moved between them is lost or doubled.
    const auto start = Clock::now();
    Save save{.directory = SaveDirectory()};
    try {
        for (const auto& user : matchStats.GetAllPlayers()) SavePlayer(*user, save);
    } catch (const std::exception& failure) {
        Log::Error("[SaveWorld] Error occurred during save: {}", failure.what());
        return;
    }
    if (isWorldLoaded) {
        save.worldEntities = WorldFile::Save(save.directory, *this, save.changes);
        if (!save.worldEntities) return;
    }
    if (leaving != 0) save.forgets.insert(leaving);
    save.milliseconds = MillisecondsSince(start);
    isStop ? WriteNow(save) : Write(std::move(save));
}

void GameModeLD::Write(Save save) {
    if (writing) {
        if (held) save.After(std::move(*held));
        held = std::move(save);
        return;
    }
    auto next = std::make_unique<Writing>();
    next->save = std::move(save);
    next->saved = std::exchange(saved, {});
    try {
        next->job = std::make_unique<Engine::Jobs::Background>([job = next.get()] {
            job->failure = Commit(job->save.changes, job->saved, job->failedWrite, job->milliseconds);
        });
    } catch (const std::exception& failure) {
        // No thread to be had: the frame waits for the disk rather than leave the save to nobody.
        Log::Warning("[SaveWorld] The save is written in the frame, as no thread could be started: {}", failure.what());
        saved = std::move(next->saved);
        return WriteNow(next->save);
    }
    writing = std::move(next);
}

bool GameModeLD::TakeWritten(bool wait) {
    if (!writing) return true;
    if (wait)
        writing->job->Wait();
    else if (!writing->job->IsDone())
        return false;
    const std::unique_ptr<Writing> done = std::move(writing);
    saved = std::move(done->saved);
    done->save.milliseconds += done->milliseconds;
    Saved(done->save, done->failure, done->failedWrite);
    return true;
}

void GameModeLD::FinishSaves() {
    TakeWritten(true);
    if (!held) return;
    Save last = std::move(*held);
    held.reset();
    WriteNow(last);
}

void GameModeLD::WriteNow(Save& save) {
    std::string failedWrite;
    const auto failure = Commit(save.changes, saved, failedWrite, save.milliseconds);
    Saved(save, failure, failedWrite);
}

void GameModeLD::Saved(const Save& save, const std::optional<std::string>& failure, const std::string& failedWrite) {
    if (failure) {
        if (const std::int32_t userID = PlayerFile::UserOf(failedWrite); save.players.contains(userID))
            Log::Error("Error saving player data for player ID: {}. Exception: {}", userID, *failure);
        Log::Error("[SaveWorld] Error occurred during save: {}", *failure);
        return;
    }
    for (const std::int32_t userID : save.forgets) diedSinceSaved.erase(userID);
    if (save.worldEntities) WorldFile::LogSaved(save.directory, *save.worldEntities, save.milliseconds);
    const std::size_t players = save.players.size();
    if (players > 0) Log::Info("Saved the files of {} player{}", players, players == 1 ? "" : "s");
}

bool GameModeLD::IsWritingFileOf(std::int32_t userID) const {
    const auto touches = [userID](const Save& save) {
        return save.players.contains(userID) || save.forgets.contains(userID);
    };
    return (writing && touches(writing->save)) || (held && touches(*held));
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
