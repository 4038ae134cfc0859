/*
 * Runs the application from start-up to quit: it loads the content tables, then either hosts at
 * once as a dedicated server or starts the client services and waits for a match. `hostInfo`
 * carries the chosen match, and `StartHandler` copies it into `Settings` and creates the
 * connection for one role. A connection is offered loaded scenes until it is initialised, is then
 * pumped from `Update`, and ends in `DestroySession`, which parks it in `retiredHandlers` until
 * its game mode is gone. In single player a server and a client connection exist side by side, the
 * server first.
 */
#include "game/core/app/GameManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/content/Preferences.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/platform/OnlineServices.h"
#include "engine/scene/Scene.h"
#include "game/core/Constraints.h"
#include "game/core/app/AsyncSceneLoading.h"
#include "game/core/app/Settings.h"
#include "game/core/app/Startup.h"
#include "game/core/content/AssetsManager.h"
#include "game/core/content/SkinManager.h"
#include "game/entity/Entity.h"
#include "game/item/CraftingRecipe.h"
#include "game/item/Item.h"
#include "game/item/ItemIds.h"
#include "game/modes/base/GameMode.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/Proxy.h"
#include "game/online/BackendHandler.h"
#include "game/online/MyIAPManager.h"
#include "game/online/User.h"
#include "game/ui/NotificationHandler.h"

#include <algorithm>

namespace Torvane {
namespace {

constexpr std::string_view kLocalRegion = "local";
constexpr std::string_view kLoopbackAddress = "127.0.0.1";

// Built from the settings so that a match can be hosted or joined before any menu has filled
// `hostInfo`. `StartHandler` later copies the map, mode and ports back into the same settings.
GameServerDetails DefaultMatchTarget() {
    const Settings& settings = Settings::GetInstance();
    GameServerDetails target;
    target.region = kLocalRegion;
    target.host_address = kLoopbackAddress;
    target.host_port = BuildSettings::kGamePort;
    target.host_port_voip = BuildSettings::kVoipPort;
    target.gamemode = settings.SrvGameMode;
    target.map = settings.SrvMapName;
    target.maps = {settings.SrvMapName};
    target.game_version = Constraints::GAME_VERSION;
    return target;
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

Ref<GameManager> GameManager::GetInstance() { return Engine::Singleton<GameManager>(); }

void GameManager::Awake() {
    // An instance that does not get the singleton leaves before it subscribes, so one scene load
    // is not handled twice.
    if (!Engine::ClaimLastingSingleton(*this)) return;
    Engine::Scenes::Current().sceneLoaded.Subscribe(
        *this, [this](Engine::Scene& scene, Engine::LoadMode) { OnSceneLoaded(scene); });
}

void GameManager::Start() {
    if (Engine::Runtime::Current().IsQuitting()) return;
    hostInfo = DefaultMatchTarget();
    try {
        RegisterContent();
    } catch (const Engine::Error& error) {
        // Returning here keeps both roles from starting on content tables that are only partly
        // filled.
        return FailStartup(error.what());
    }

    if (Settings::GetInstance().IsServer) {
        // A dedicated server does not go through `StartHandler`, so the map, mode and port in
        // `Settings` stay as configured instead of being copied from `hostInfo`.
        networkHandlerServer = std::make_unique<VornNetworkManager>(*this);
        networkHandlerServer->Start(true, false);
    } else {
        StartClientServices();
    }
}

void GameManager::RegisterContent() {
    gameModeRegistery.Load("GameModes/", "gamemode", &GameMode::id, &GameMode::gamemode_name);
    itemsRegistery.Load("Items/", "item", &Item::itemID, &Item::itemName);
    entitiesRegistery.Load("Entities/", "entity", &Entity::entityID, &Entity::entityName);
    // A repeated recipe is reported in the words of the entity table.
    craftingRecipes.Load(
        "Crafting/", "crafting recipe", &CraftingRecipe::craftID, [](const auto&) { return ""; }, "entity");
    cookingRecipes = {{ItemIds::kRawMeat, ItemIds::kCookedMeat}, {ItemIds::kRawFish, ItemIds::kCookedFish}};
    skinManager = std::make_unique<SkinManager>();

    // The list borrows pointers from the table, so the table must stay loaded for as long as the
    // list is used.
    for (const Asset<GameMode>& mode : gameModeRegistery.InLoadOrder()) cachedGameModes.push_back(mode.Get());
    // Modes with an equal `sort_number` keep their load order. Only this list is sorted; the
    // lookups by name and by scene below go through the table in load order.
    std::ranges::stable_sort(cachedGameModes, {}, &GameMode::sort_number);
}

void GameManager::StartClientServices() {
    AssetsManager::GetInstance()->RequestMissingPacks();
    StartRoutine(StartVornServices());
    if (Settings::GetInstance().IsPaymentEnabled) myIAPManager = std::make_shared<MyIAPManager>();
    Engine::Runtime::Current().Service<Engine::Attribution>().Initialize(BuildSettings::kAttributionKey);
}

// A coroutine: it suspends until the services have answered while the rest of start-up goes on. A
// failure is logged and does not stop the client.
Routine GameManager::StartVornServices() {
    auto& services = Engine::Runtime::Current().Service<Engine::OnlineServices>();
    const auto initialization = services.Initialize(Settings::GetInstance().Environment);
    co_await initialization;
    if (!initialization->Succeeded()) Log::Error("{}", initialization->GetError());
}

void GameManager::Update() {
    if (!Settings::GetInstance().IsServer) HandleDebugKeys();
    PumpNetwork();
}

void GameManager::HandleDebugKeys() {
    using Engine::Key;
    const Engine::Input& input = Engine::Input::Current();
    // F2 hosts a normal match and F3 a peaceful one; with both down in one frame, F3 decides. An
    // existing server connection blocks these keys and F4, while F1 depends on the client
    // connection alone.
    if (!networkHandlerServer && (input.KeyDown(Key::F2) || input.KeyDown(Key::F3)))
        StartServer(input.KeyDown(Key::F3), false);
    if (!networkHandlerClient && input.KeyDown(Key::F1)) StartClient(false);
    if (!networkHandlerServer && input.KeyDown(Key::F4)) StartSinglePlayer();
}

void GameManager::PumpNetwork() {
    const auto hasEnded = [](const auto& handler) { return handler && handler->HasEnded(); };
    // A connection whose scene has not initialised it yet is skipped. The ended check comes after
    // both updates, because `DestroySession` empties the two pointers that this loop visits.
    for (const auto* handler : {&networkHandlerClient, &networkHandlerServer})
        if (*handler && (*handler)->IsInitialized()) (*handler)->OnUpdate();
    // Whichever side has ended has sent us to the menu, which takes the other side's map with it.
    if (hasEnded(networkHandlerClient) || hasEnded(networkHandlerServer)) DestroySession(false);
}

void GameManager::StartServer(bool isPeaceful, bool isSinglePlayer) {
    if (isPeaceful) Settings::GetInstance().SrvDifficulty = "peaceful";
    StartHandler(networkHandlerServer, true, isSinglePlayer);
}

void GameManager::StartClient(bool isSinglePlayer) { StartHandler(networkHandlerClient, false, isSinglePlayer); }

// Replaces the connection of one role and leaves the other role alone, which lets a single-player
// client start beside its server. The settings are filled in before `Start` is called, and
// `hostInfo` must already describe the match.
void GameManager::StartHandler(std::unique_ptr<VornNetworkManager>& handler, bool isServer, bool isSinglePlayer) {
    Retire(handler);
    Settings& settings = Settings::GetInstance();
    settings.SrvMapName = hostInfo.map;
    settings.SrvGameMode = hostInfo.gamemode;
    settings.SrvVOIPPort = hostInfo.host_port_voip;
    if (isSinglePlayer) {
        hostInfo.region = kLocalRegion;
        settings.SrvHostAddress = kLoopbackAddress;
        // The client keeps the port that its server has bound.
        if (isServer) settings.SrvPort = LaunchOptions::Current().singlePlayerPort;
    } else {
        settings.SrvHostAddress = hostInfo.host_address;
        settings.SrvPort = hostInfo.host_port;
    }
    // The member is assigned before `Start` runs, so code called from there already finds the
    // connection through the getter of its role.
    handler = std::make_unique<VornNetworkManager>(*this);
    handler->Start(isServer, isSinglePlayer);
}

void GameManager::StartSinglePlayer() {
    // Nobody has logged in, as in a developer scene: play as the offline user, whom the local server admits without
    // asking a backend. Without a login the client would have no token to show, and be sent away.
    if (!localUser) {
        Settings& settings = Settings::GetInstance();
        settings.IsOfflineMode = true;
        localUser = settings.OfflineUser;
    }
    StartServer(false, true);
    // Arms `ConnectClientWithDelay`, which does nothing without this flag. It is set last, once
    // the server has been started.
    serverStarted = true;
}

void GameManager::ConnectClientWithDelay() {
    // The exchange clears the flag as it reads it, so repeated calls start one client. If a client
    // already exists, the test stops before the exchange and the flag stays set.
    if (!networkHandlerClient && std::exchange(serverStarted, false)) StartClient(true);
}

void GameManager::Disconnect(Engine::DisconnectReason) { DestroySession(true); }

// Ends both roles together. `Retire` passes over an empty role, so a second call finds no
// connection left to end. Pass false when the menu is already on its way or the process is
// quitting.
void GameManager::DestroySession(bool loadMainMenu) {
    if (loadMainMenu) {
        if (const auto toasts = NotificationHandler::GetInstance()) toasts->DisplayTerm("DISCONNECTED_FROM_SERVER");
        AsyncSceneLoading::GetInstance()->LoadSceneAsync(kMainMenuScene);
    }
    Retire(networkHandlerClient);
    Retire(networkHandlerServer);
    playerItems.clear();
    serverStarted = false;
}

void GameManager::Retire(std::unique_ptr<VornNetworkManager>& handler) {
    if (!handler) return;
    // The handler is moved out before its proxy is disposed. Code that runs during disposal
    // therefore sees no current connection, and a nested `DestroySession` cannot retire the same
    // handler again.
    retiredHandlers.push_back(std::move(handler));
    if (Proxy* proxy = retiredHandlers.back()->GetProxy()) Engine::Guarded(*this, [proxy] { proxy->Dispose(); });
}

void GameManager::OnApplicationQuit() { DestroySession(false); }

void GameManager::OnApplicationPause(bool pauseStatus) { Log::Info("pauseStatus:{}", pauseStatus ? "True" : "False"); }

void GameManager::OnSceneLoaded(Engine::Scene& scene) {
    // Turns the linear volume into decibels: 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    Engine::AudioMixer::Current().SetFloat(Engine::AudioMixer::kMasterVolume,
                                           20 * std::log10(Settings::GetInstance().MasterVolume));
    AssetsManager::GetInstance()->OnSceneChanged();
    // Frees the ended connections whose game mode no longer exists. One that still has a mode is
    // kept and looked at again after the next scene load.
    std::erase_if(retiredHandlers, [](const auto& handler) { return !handler->GetGameMode(); });
    if (scene.Name() == kMainMenuScene) HandleMainMenuScene();
    // Scenes are passed on until the handler reports that it is initialised, so a running match is
    // not set up again by a later scene. The server comes first.
    for (const auto* handler : {&networkHandlerServer, &networkHandlerClient})
        if (*handler && !(*handler)->IsInitialized()) (*handler)->OnSceneLoaded(scene);
}

void GameManager::HandleMainMenuScene() {
    // A match's day and night may have flattened the ambient light; the menu is lit by its sky again.
    if (auto* graphics = Engine::Runtime::Current().FindService<Engine::Graphics>())
        graphics->settings.ambientMode = Engine::AmbientMode::Sky;
    // Done before the server check, so it applies in every role.
    Engine::Input::Current().SetPointerLocked(false);
    const Settings& settings = Settings::GetInstance();
    if (settings.IsServer) return;
    // The offline user takes the place of any stored login, and neither the backend nor the shop
    // is contacted.
    if (settings.IsOfflineMode) {
        localUser = settings.OfflineUser;
        return;
    }

    const std::string stored = Engine::Preferences::Current().GetString(User::kUserPreference);
    // With nothing stored, `localUser` keeps its present value and no settings are requested.
    if (stored.empty()) return Log::Error("User data is empty");
    Engine::Guarded(*this, [&] {
        localUser = Engine::FromJson<std::shared_ptr<User>>(Json::Parse(stored, "the stored user"));
        // A stored JSON null parses without error, so it is caught here, before the name is read
        // from a null pointer.
        if (!localUser) throw Engine::Error("the stored user is null");
        Log::Info("Set local user: {}", localUser->name);
    });
    BackendHandler::GetInstance()->TryToRestoreSettings();
    if (myIAPManager) myIAPManager->ReportUnfinishedPurchases();
}

void GameManager::SetUser(const PlayerID& playerID, std::shared_ptr<User> user) {
    // A player who is already listed gets the new account in place of the old one. The user must
    // not be null, since the search by `user_id` dereferences every entry it passes.
    playerItems.insert_or_assign(playerID, std::move(user));
}

bool GameManager::RemoveUser(const PlayerID& playerID) { return playerItems.erase(playerID) > 0; }

std::shared_ptr<User> GameManager::GetUser(const PlayerID& playerID) const {
    const auto found = playerItems.find(playerID);
    return found == playerItems.end() ? nullptr : found->second;
}

// Walks the table in `PlayerID` order, so if one account is connected under two players, the entry
// with the lower `PlayerID` supplies the result.
std::shared_ptr<User> GameManager::GetUser(int userID) const {
    for (const auto& [playerID, user] : playerItems)
        if (user->user_id == userID) return user;
    return nullptr;
}

const GameMode* GameManager::GetCurrentGameMode() const {
    // Both sides are lowered, so "TDM" in the settings finds a mode named "tdm". The first match
    // in load order wins.
    const std::string wanted = Strings::ToLower(Settings::GetInstance().SrvGameMode);
    for (const Asset<GameMode>& mode : gameModeRegistery.InLoadOrder())
        if (Strings::ToLower(mode->gamemode_name) == wanted) return mode.Get();
    return nullptr;
}

// Searches the maps of all modes, not just the current one. Unlike the mode name, the scene name
// must match in letter case.
const Map* GameManager::GetMapBySceneName(std::string_view sceneName) const {
    for (const Asset<GameMode>& mode : gameModeRegistery.InLoadOrder())
        for (const Asset<Map>& map : mode->maps)
            if (map->sceneName == sceneName) return map.Get();
    return nullptr;
}

const Item* GameManager::GetItemByID(std::uint8_t itemID) const {
    const Item* item = itemsRegistery.Find(itemID);
    if (!item) Log::Warning("failed to get item with ID {}", itemID);
    return item;
}

const Entity* GameManager::GetEntityByID(std::uint8_t entityID) const {
    const Entity* entity = entitiesRegistery.Find(entityID);
    if (!entity) Log::Warning("failed to get entity with ID {}", entityID);
    return entity;
}

bool GameManager::IsMobilePlatform() {
    // The setting can switch touch controls on for a desktop build, but it cannot switch them off
    // on a mobile one.
    return Engine::kIsMobilePlatform || Settings::GetInstance().ForceEnableMobileInput;
}

}  // namespace Torvane
