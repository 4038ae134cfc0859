/*
 * Carries a match on one side from scene set-up to shutdown. Awake fixes the side and makes the
 * world, Start prepares scene, map and listeners, and on the server the first Update initializes
 * the match. From then on the server changes matchStats, marks them dirty and broadcasts them; the
 * client receives them in UpdateGameDataClient, swaps them in and passes them to bodies, sky and
 * HUD. Derived modes hook into this path through the virtual methods.
 */
#include "game/modes/base/GameModeBase.h"

#include "engine/graphics/Camera.h"
#include "engine/physics/TerrainCollider.h"
#include "game/core/LayerManager.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/core/content/AssetsManager.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/modes/base/GameMode.h"
#include "game/modes/match/PhaseText.h"
#include "game/modes/match/PlayerListManager.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/ServerProxy.h"
#include "game/network/world/WorldClient.h"
#include "game/network/world/WorldServer.h"
#include "game/online/BackendHandler.h"
#include "game/online/User.h"
#include "game/presentation/sky/DayNightCycleV2.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/hud/UIInGame.h"

namespace Torvane {
namespace {

// Seconds.
constexpr double kBroadcastInterval = 1;
constexpr float kToastTime = 5;

}  // namespace

void GameModeBase::Describe(Engine::Fields<GameModeBase>& fields) {
    fields("targetScore", &GameModeBase::targetScore);
    fields("gamemodePrefabs", &GameModeBase::gamemodePrefabs);
    fields("isUnlimitedAmmo", &GameModeBase::isUnlimitedAmmo);
    fields("enableDropAfterDeath", &GameModeBase::enableDropAfterDeath);
}

void GameModeBase::Awake() {
    // Must come first: IsServer reads this field, and the choice of world class below depends on
    // it.
    side = LayerManager::IsServerLayer(GetGameObject().Layer()) ? Side::SERVER : Side::CLIENT;
    GameObject& object = GameObject::Create("World");
    object.SetTag("World");
    if (IsServer())
        _world = object.AddComponent<WorldServer>();
    else
        _world = object.AddComponent<WorldClient>();
    _world->Init(*this);
}

void GameModeBase::Start() {
    Log::Info("Setting gamemode: {}", Name());
    GetGameObject().SetName(fmt::format("{} {}", Name(), ToString(side)));

    const GameMode* definition = GameManager::GetInstance()->GetCurrentGameMode();
    // Id 0 marks a match without a current mode record.
    matchStats.gamemode_id = definition ? definition->id : 0;
    matchStats.target_score = targetScore;
    // Any setting other than exactly "fpp" gives the free view.
    matchStats.ruleGameViewMode =
        Settings::GetInstance().SrvViewMode == "fpp" ? MatchStats::kViewModeFirstPersonOnly : MatchStats::kViewModeFree;
    // Has to run before the client adds its own objects, since it destroys the first camera it
    // finds and that could then be the match's own.
    PrepareScene();
    LoadMap();
    if (IsServer())
        StartServerSide();
    else
        StartClientSide();
    // Searched after the map and side objects are in the scene, so a cycle that one of them brings
    // is found too. It may stay empty, which is why later uses check it.
    dayNightCycle = Utils::FindFirstObjectByTypeInScene<DayNightCycleV2>(GetGameObject());
    AddListeners(side);
}

void GameModeBase::PrepareScene() {
    // A map's own camera is for looking at the map; a match brings its own.
    if (const auto camera = Utils::FindFirstObjectByTypeInScene<Engine::Camera>(GetGameObject()))
        Destroy(camera->GetGameObject());
    if (const auto terrain = Utils::FindFirstObjectByTypeInScene<Engine::TerrainCollider>(GetGameObject())) {
        terrain->layerOverridePriority = LayerManager::kOverridePriority;
        terrain->excludeLayers = LayerManager::GetTerrainLayerMask(side);
    }
}

void GameModeBase::LoadMap() {
    m_CurrentMap = GameManager::GetInstance()->GetMapBySceneName(GetGameObject().GetScene()->Name());
    // The match goes on without a map record, but map_id keeps its earlier value and no map
    // objects are added.
    if (!m_CurrentMap) return Log::Warning("Failed to get map in registry, game results will not be recorded!");

    matchStats.map_id = m_CurrentMap->id;
    Log::Info("Setting map: {}", m_CurrentMap->nameDisplay);
    for (const Asset<Template>& object : m_CurrentMap->GetObjects(side)) AddToScene(object);
}

void GameModeBase::AddToScene(const Asset<Template>& object) {
    // Single player holds a server and a client mode, so the new object is moved explicitly into
    // this mode's scene. Empty assets are skipped.
    if (object) GetGameObject().GetScene()->MoveHere(Instantiate(object));
}

void GameModeBase::StartServerSide() {
    LayerManager::InitializeServerObjects();
    // In single player the same process also has to bring in the client, which it does after the
    // server side has had its delay.
    if (VornNetworkManagerInstance->IsSinglePlayer())
        After(GameManager::GetInstance()->clientConnectDelay,
              [] { GameManager::GetInstance()->ConnectClientWithDelay(); });
}

void GameModeBase::StartClientSide() {
    for (const Asset<Template>& object : gamemodePrefabs) AddToScene(object);
    AddToScene(AssetsManager::GetInstance()->GetObjectPoolItem("Prefabs/Input Manager"));
    if (GameManager::IsMobilePlatform()) AddToScene(AssetsManager::GetInstance()->GetObjectPoolItem("UI/Input/Mobile"));
}

void GameModeBase::AddListeners(Side effectiveSide) {
    // The pointer names a virtual method, so the event reaches the override of the derived mode.
    // The attack handler below is not virtual and is the same for all modes.
    OnEntityGeneratedEvent.Subscribe(*this, &GameModeBase::OnEntityGenerated);
    if (Torvane::IsServer(effectiveSide)) OnEntityAttackEvent.Subscribe(*this, &GameModeBase::OnEntityAttack);
}

void GameModeBase::RemoveListeners(Side) {
    OnEntityGeneratedEvent.Unsubscribe(*this);
    OnEntityAttackEvent.Unsubscribe(*this);
}

WorldServer& GameModeBase::ServerWorld() const { return *_world.As<WorldServer>(); }

void GameModeBase::Update() {
    if (!IsServer()) return;
    // The flag is set before the call, so initialization is entered once only. It marks the
    // statistics dirty, and the next line therefore broadcasts in the same frame.
    if (!std::exchange(_isMatchInitialized, true)) OnMatchInitialization();
    if (_isStatsDirty || Time::Now() > _lastSentDataTime) BroadcastStats();
}

void GameModeBase::OnMatchInitialization() {
    Log::Info("Match initialization");
    MarkStatsDirty();
    LoadWorld();
}

// Reads the sky just before sending, so time and weather are current in the broadcast. A broadcast
// at game time 12 makes the next one due after 13; a change marked dirty at 12.4 goes out in the
// next frame and moves the due time along.
void GameModeBase::BroadcastStats() {
    if (dayNightCycle) {
        matchStats.world_time = dayNightCycle->GetSkyTime();
        matchStats.weather_type = static_cast<std::uint8_t>(dayNightCycle->weatherType);
    }
    if (ServerProxy* endpoint = VornNetworkManagerInstance->GetServerProxy())
        endpoint->SendMatchStats(matchStats, chatMessageStructs);
    // Cleared even when there is no endpoint to send through, so the mode then tries again after
    // the interval and not in every frame.
    _isStatsDirty = false;
    _lastSentDataTime = Time::Now() + kBroadcastInterval;
}

void GameModeBase::AddDirectMessage(const std::string& playerID, std::string_view text) {
    chatMessageStructs.emplace_back(playerID, text);
    MarkStatsDirty();
}

void GameModeBase::OnConnected(const std::shared_ptr<User>& user) {
    matchStats.AddMessage({user->user_id, "connected to the server"});
    MarkStatsDirty();
}

void GameModeBase::OnDisconnected(const std::shared_ptr<User>& user) {
    matchStats.AddMessage({user->user_id, "disconnected from the server"});
    MarkStatsDirty();
}

void GameModeBase::SaveWorld() { PlayerListManager::GetInstance().Save(); }

void GameModeBase::LoadWorld() { PlayerListManager::GetInstance().InitializeLists(); }

bool GameModeBase::ReportsToBackend() const { return !VornNetworkManagerInstance->IsSinglePlayer(); }

void GameModeBase::DisconnectServer() {
    // Later calls return here, so the backend request is not started twice.
    if (std::exchange(isDisconnected, true)) return;
    Log::Info("disconnection");
    MarkStatsDirty();
    // A dedicated server quits only in the callback, once the request has finished, and does so
    // whatever result it reports.
    if (!ReportsToBackend())
        GameManager::GetInstance()->Disconnect();
    else
        StartRoutine(BackendHandler::GetInstance()->UpdateServerStatus(
            "disconnect", [](bool) { Engine::Runtime::Current().Quit(); }));
}

void GameModeBase::UpdateGameDataClient(MatchStats newMatchStats, bool mayLackRecords) {
    if (IsServer()) return;
    // Works on the old and the new statistics together, as does the phase comparison, so both must
    // come before the move that replaces the old ones.
    if (mayLackRecords) newMatchStats.KeepRecordsLeftOut(matchStats);
    const bool isNewPhase = newMatchStats.gamePhaseID != matchStats.gamePhaseID;
    matchStats = std::move(newMatchStats);
    // Done before the event, so that listeners already find the new records on the bodies.
    LinkRecordsToEntities();
    OnMatchStatsUpdateClient.Invoke(matchStats);

    if (dayNightCycle) {
        dayNightCycle->SetSkyTime(matchStats.world_time);
        dayNightCycle->weatherType = static_cast<WeatherType>(matchStats.weather_type);
    }
    // Going from one phase to another with a message shows one toast; repeated broadcasts within a
    // phase show none.
    if (const auto toasts = NotificationHandler::GetInstance(); toasts && isNewPhase && !matchStats.message.empty())
        toasts->DisplayText(PhaseText::Translate(matchStats.message), kToastTime);

    if (const auto hud = UIInGame::GetInstance()) {
        for (const KillChatItem& item : matchStats.killChatItems) hud->SpawnKillChatMessage(item);
        for (const ChatMessage& line : matchStats.chatMessages) hud->SpawnChatMessage(line);
        hud->serverTPS = matchStats.serverTPS;
    }
    // Feed and chat lines are news for one showing, so the held statistics do not keep them. They
    // are emptied without a HUD too, and lines that arrive before it exists are not shown later.
    matchStats.killChatItems.clear();
    matchStats.chatMessages.clear();
}

void GameModeBase::LinkRecordsToEntities() {
    for (const auto& team : matchStats.teamsInfo)
        for (const auto& info : team->GetPlayersInfo())
            if (const auto body = _world->GetNetworkedObject(info->networkID).As<NetworkedEntityHumanoid>())
                body->SetPlayerInfo(info);
}

}  // namespace Torvane
