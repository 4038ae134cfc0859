#pragma once

#include "game/core/content/ContentTable.h"
#include "game/network/PlayerID.h"
#include "game/online/GameServerDetails.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Torvane {

namespace Engine {
enum class DisconnectReason : std::uint8_t;
}

class CraftingRecipe;
class Entity;
class GameMode;
class Item;
class Map;
class MyIAPManager;
class NetworkedEntityPlayer;
class SkinManager;
class User;
class VornNetworkManager;

/// The application root, alive from the first scene to the end of the process. It holds the content tables, starts,
/// pumps and ends the match connection in all three roles, and keeps a server's table of connected users.
class GameManager final : public Engine::Component {
public:
    /// It pumps the network, so a dedicated server reads and answers its peers in every frame.
    static constexpr bool kUpdatesInEveryFrame = true;

    GameManager();
    ~GameManager() override;

    static Ref<GameManager> GetInstance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationFocus(bool focus) override { hasFocus = focus; }

    /// Hosts the match that `hostInfo` describes.
    void StartServer(bool isPeaceful, bool isSinglePlayer);
    /// Joins the match that `hostInfo` describes.
    void StartClient(bool isSinglePlayer);
    /// Starts a local server. Its game mode brings the client in through `ConnectClientWithDelay`.
    void StartSinglePlayer();
    void ConnectClientWithDelay();
    /// Ends the match connection and returns to the main menu.
    void Disconnect(Engine::DisconnectReason reason = {});
    void DestroySession(bool loadMainMenu);

    /// Null outside a match connection of that role.
    VornNetworkManager* GetNetworkHandlerClient() const { return networkHandlerClient.get(); }
    VornNetworkManager* GetNetworkHandlerServer() const { return networkHandlerServer.get(); }

    void SetUser(const PlayerID& playerID, std::shared_ptr<User> user);
    bool RemoveUser(const PlayerID& playerID);
    /// Null when there is no such user.
    std::shared_ptr<User> GetUser(const PlayerID& playerID) const;
    std::shared_ptr<User> GetUser(int userID) const;
    const std::map<PlayerID, std::shared_ptr<User>>& GetUsers() const { return playerItems; }
    int GetUsersCount() const { return static_cast<int>(playerItems.size()); }

    // The definitions live as long as this object. A lookup that finds nothing gives null.
    /// In listing order.
    const std::vector<const GameMode*>& GetGameModes() const { return cachedGameModes; }
    /// The mode that `Settings::SrvGameMode` names, in any letter case.
    const GameMode* GetCurrentGameMode() const;
    /// A scene that several modes share resolves to the first mode's record.
    const Map* GetMapBySceneName(std::string_view sceneName) const;
    /// Warns of an unknown id.
    const Item* GetItemByID(std::uint8_t itemID) const;
    const Entity* GetEntityByID(std::uint8_t entityID) const;
    const std::map<std::uint8_t, const Item*>& GetItems() const { return itemsRegistery.ByID(); }
    const std::map<std::uint8_t, const CraftingRecipe*>& GetCraftingRecipes() const { return craftingRecipes.ByID(); }
    /// The id of the cooked item by the id of the raw one.
    const std::map<std::uint8_t, std::uint8_t>& GetCookingRecipes() const { return cookingRecipes; }

    SkinManager& GetSkinManager() const { return *skinManager; }
    /// Null on a server and where payment is switched off.
    MyIAPManager* GetIAPManager() const { return myIAPManager.get(); }
    bool HasFocus() const { return hasFocus; }
    /// Whether to offer touch controls.
    static bool IsMobilePlatform();

    /// The entity that this client plays; empty while it is dead or watching.
    Ref<NetworkedEntityPlayer> ThePlayer;
    /// This client's account, set whenever the main menu opens. Null on a dedicated server.
    std::shared_ptr<User> localUser;
    /// The match to host or join next.
    GameServerDetails hostInfo;
    /// The real time until which no new confirmation e-mail may be requested. Kept here to outlive the screen.
    double cooldownEmail = 0;
    /// Seconds from the start of the single-player server's mode to the start of its client.
    float clientConnectDelay = 2;

private:
    void RegisterContent();
    void StartClientServices();
    Routine StartVornServices();
    void HandleDebugKeys();
    void PumpNetwork();
    void Retire(std::unique_ptr<VornNetworkManager>& handler);
    void StartHandler(std::unique_ptr<VornNetworkManager>& handler, bool isServer, bool isSinglePlayer);
    void OnSceneLoaded(Engine::Scene& scene);
    void HandleMainMenuScene();

    std::unique_ptr<SkinManager> skinManager;
    ContentTable<std::uint16_t, GameMode> gameModeRegistery;
    ContentTable<std::uint8_t, Item> itemsRegistery;
    ContentTable<std::uint8_t, Entity> entitiesRegistery;
    ContentTable<std::uint8_t, CraftingRecipe> craftingRecipes;
    std::vector<const GameMode*> cachedGameModes;
    std::map<std::uint8_t, std::uint8_t> cookingRecipes;

    std::map<PlayerID, std::shared_ptr<User>> playerItems;
    std::unique_ptr<VornNetworkManager> networkHandlerClient;
    std::unique_ptr<VornNetworkManager> networkHandlerServer;
    /// A game mode runs on until its scene unloads, and still asks its manager; so an ended one waits here.
    std::vector<std::unique_ptr<VornNetworkManager>> retiredHandlers;
    std::shared_ptr<MyIAPManager> myIAPManager;
    bool hasFocus = true;
    /// The single-player server runs and its client is still to be started.
    bool serverStarted = false;
};

}  // namespace Torvane
