/*
 * Takes one side of a match from map loading to its end. Start requests the map and returns;
 * OnSceneLoaded later creates the game mode and then the server or client proxy, which OnUpdate
 * drives from then on. Start-up errors go through Fail, and a lost connection comes in through
 * Disconnect. Both set `ended`, after which a scene that finishes loading no longer starts a
 * match. Settings is shared by the whole process, and the server side writes its real port back
 * into it.
 */
#include "game/network/VornNetworkManager.h"

#include "engine/content/Localisation.h"
#include "engine/scene/Scene.h"
#include "game/core/LayerManager.h"
#include "game/core/app/AsyncSceneLoading.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/core/app/Startup.h"
#include "game/modes/base/GameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/endpoint/ClientProxy.h"
#include "game/network/endpoint/ServerProxy.h"
#include "game/network/world/World.h"
#include "game/online/User.h"
#include "game/ui/NotificationHandler.h"

namespace Torvane {
namespace {

constexpr std::int64_t kSinglePlayerWarmup = 5;  ///< Seconds.

}  // namespace

VornNetworkManager::VornNetworkManager(GameManager& gameManger) : gameManger(gameManger) {}

VornNetworkManager::~VornNetworkManager() = default;

void VornNetworkManager::Start(bool asServer, bool inSinglePlayer) {
    isServer = asServer;
    isSinglePlayer = inSinglePlayer;
    const Settings& settings = Settings::GetInstance();
    Log::Info("Started {} with params gamemode:{} map: {}", isServer ? "server" : "client", settings.SrvGameMode,
              settings.SrvMapName);
    // Checked before the load, so that a missing mode fails at once; CreateGameMode looks the mode
    // up again when the map is there.
    if (!gameManger->GetCurrentGameMode()) return Fail("Failed to get current gamemode");

    // The callback captures `this` and may run long after Start has returned, so it is handed over
    // wrapped in WhileAlive.
    const auto onFailure = [this](const std::string& error) { Fail("Failed to load scene: " + error); };
    AsyncSceneLoading::GetInstance()->LoadSceneAddressable(settings.SrvMapName, isServer, isSinglePlayer,
                                                           Engine::WhileAlive(*this, onFailure));
}

void VornNetworkManager::OnSceneLoaded(Engine::Scene& scene) {
    Log::Info("scene was loaded: {}", scene.Name());
    // Other scenes, such as the main menu, must not create a game mode, and neither may a map that
    // arrives after the match was given up.
    if (ended || scene.Name() != Settings::GetInstance().SrvMapName) return;
    Engine::Scenes::Current().SetActive(scene);
    try {
        CreateGameMode(scene);
    } catch (const std::exception& error) {
        // Returning here keeps the proxies from being built, as both dereference gameModeBase,
        // which may still be null.
        return Fail(error.what());
    }
    isServer ? CreateServerProxy() : CreateClientProxy();
}

void VornNetworkManager::CreateGameMode(Engine::Scene& scene) {
    const GameMode* definition = gameManger->GetCurrentGameMode();
    if (!definition) throw Engine::Error("Failed to get current gamemode");

    // The mode learns its side from its layer when it wakes, so the copy is prepared while it is still dormant.
    auto copy = definition->GetGameModePrefab()->Root().Clone();
    copy->SetLayer(LayerManager::GetPostProcessingLayer(GetEffectiveSide()));
    gameModeBase = copy->GetComponent<GameModeBase>();
    // Set before Adopt, like the layer, so that the mode already has its manager when it wakes.
    gameModeBase->VornNetworkManagerInstance = *this;
    GameObject& object = scene.Adopt(std::move(copy));
    if (isServer) LayerManager::ChangeLayersToServerRecursively(object);
    if (isSinglePlayer) gameModeBase->SetWarmupTime(kSinglePlayerWarmup);
}

void VornNetworkManager::CreateServerProxy() {
    Settings& settings = Settings::GetInstance();
    // In single player every sender is an operator, so nobody else may reach the port.
    auto address = isSinglePlayer ? Engine::NetworkAddress::Loopback(settings.SrvPort)
                                  : Engine::NetworkAddress::AnyIpv4(settings.SrvPort);
    proxy = std::make_unique<ServerProxy>(*gameManger, *gameModeBase, settings.SrvMaxAllowedClients, address);
    if (!proxy->IsCreated() && isSinglePlayer) {
        // Another game on this machine may hold the usual port; nobody needs to find this one, so any port will do.
        Log::Info("Port {} is taken; single player listens on another", address.port);
        // Port 0 lets the operating system choose a free port.
        address.port = 0;
        // The second proxy is built before the assignment destroys the failed one, so both exist
        // for a moment.
        proxy = std::make_unique<ServerProxy>(*gameManger, *gameModeBase, settings.SrvMaxAllowedClients, address);
    }
    if (!proxy->IsCreated()) return Fail("Failed to bind to port " + address.ToString());
    // Stores the port really in use, since CreateClientProxy reads SrvPort from the same settings.
    // If 7000 was taken and the system chose 50123, a client proxy created afterwards in this
    // process connects to 50123.
    address.port = settings.SrvPort = GetServerProxy()->GetPort();
    Log::Info("Server started, listening on {}", address.ToString());
}

void VornNetworkManager::CreateClientProxy() {
    const Settings& settings = Settings::GetInstance();
    const auto address = Engine::NetworkAddress::Parse(settings.SrvHostAddress, settings.SrvPort);
    proxy = std::make_unique<ClientProxy>(*gameManger, *gameModeBase, address);
    Log::Info("Client started, trying to connect to {}:{}", settings.SrvHostAddress, settings.SrvPort);
}

void VornNetworkManager::OnUpdate() {
    if (proxy) proxy->OnUpdate();
}

void VornNetworkManager::Disconnect(Engine::DisconnectReason reason) {
    std::string text = Engine::Translate("DISCONNECTED_FROM_SERVER");
    if (reason != Engine::DisconnectReason::Default) text += fmt::format(" {}", ToString(reason));
    ReturnToMenu(text);
}

void VornNetworkManager::Fail(std::string_view message) {
    // A mode that never started must not report to the backend or write its files.
    if (gameModeBase) Destroy(gameModeBase->GetGameObject());
    if (gameModeBase && gameModeBase->WorldObj()) Destroy(gameModeBase->WorldObj()->GetGameObject());
    // Asks the process-wide setting, not isServer, which is also true for the server half of
    // single player; that half goes back to the menu as a client does.
    if (Settings::GetInstance().IsServer) {
        ended = true;
        FailStartup(message);
        return;
    }
    Log::Error("{}", message);
    ReturnToMenu(message);
}

void VornNetworkManager::ReturnToMenu(std::string_view toast) {
    // Set before the menu scene is requested, so that OnSceneLoaded ignores whatever still
    // arrives.
    ended = true;
    if (const auto notifications = NotificationHandler::GetInstance()) notifications->DisplayText(toast);
    // Disposed but not reset, so a pointer taken from GetProxy stays valid as long as this manager
    // keeps the proxy.
    if (proxy) proxy->Dispose();
    AsyncSceneLoading::GetInstance()->LoadSceneAsync(kMainMenuScene);
}

void VornNetworkManager::BanPlayer(int userID, int /*minutes*/) {
    const auto user = gameManger->GetUser(userID);
    // Does nothing on a client, where GetServerProxy gives null, or when the game manager finds no
    // user for the account.
    if (ServerProxy* server = GetServerProxy(); server && user) server->KickPlayer(user->playerID);
}

bool VornNetworkManager::IsInitialized() const { return proxy && proxy->IsCreated(); }

ServerProxy* VornNetworkManager::GetServerProxy() const { return dynamic_cast<ServerProxy*>(proxy.get()); }

ClientProxy* VornNetworkManager::GetClientProxy() const { return dynamic_cast<ClientProxy*>(proxy.get()); }

}  // namespace Torvane
