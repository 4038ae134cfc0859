#pragma once

#include "game/core/Prelude.h"
#include "game/core/Side.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Torvane {

namespace Engine {
enum class DisconnectReason : std::uint8_t;
}

class ClientProxy;
class GameManager;
class GameModeBase;
class Proxy;
class ServerProxy;

/// This process's role in one match; single player has two. It loads the map, then creates the game mode and the
/// endpoint, and tells all match code on which side it runs.
class VornNetworkManager final : public Engine::Object {
public:
    explicit VornNetworkManager(GameManager& gameManger);
    ~VornNetworkManager() override;

    /// Begins loading the map that `Settings::SrvMapName` names.
    void Start(bool asServer, bool inSinglePlayer);
    /// Reacts only to the map's scene.
    void OnSceneLoaded(Engine::Scene& scene);
    /// Pumps the endpoint; once per frame.
    void OnUpdate();
    /// Client: the connection is gone. Tells the player and returns to the main menu.
    void Disconnect(Engine::DisconnectReason reason);
    /// Server: drops the connection of that account. How long a ban lasts is up to the ban list, not to `minutes`.
    void BanPlayer(int userID, int minutes = 0);

    Side GetEffectiveSide() const { return isServer ? Side::SERVER : Side::CLIENT; }
    bool IsSinglePlayer() const { return isSinglePlayer; }
    /// From the endpoint's creation to its release.
    bool IsInitialized() const;
    /// The connection was lost or could not be made; the game manager drops this object.
    bool HasEnded() const { return ended; }

    /// Null until the map has loaded. A released endpoint stays, and does nothing.
    Proxy* GetProxy() const { return proxy.get(); }
    /// Null on the other side as well.
    ServerProxy* GetServerProxy() const;
    ClientProxy* GetClientProxy() const;
    Ref<GameModeBase> GetGameMode() const { return gameModeBase; }

private:
    void CreateGameMode(Engine::Scene& scene);
    void CreateServerProxy();
    void CreateClientProxy();
    /// The match cannot start: a dedicated server exits, anybody else returns to the menu.
    void Fail(std::string_view message);
    void ReturnToMenu(std::string_view toast);

    std::unique_ptr<Proxy> proxy;
    Ref<GameManager> gameManger;
    Ref<GameModeBase> gameModeBase;
    bool isServer = false;
    bool isSinglePlayer = false;
    bool ended = false;
};

}  // namespace Torvane
