/*
 * Takes a connection from login to admission or a kick, and later through its departure. Handle
 * chooses the step by whether the user table already has an entry. An online login finishes later
 * in OnTokenChecked, so the connection has to be looked up again there. User::IsReady links the
 * two ends: Admit sets it, and Depart reports only users that have it.
 */
#include "game/network/requests/UserData.h"

#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/match/PlayerListManager.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/ClientConnection.h"
#include "game/network/endpoint/ServerProxy.h"
#include "game/online/BackendHandler.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

ServerProxy& ProxyOf(const GameModeBase& gameMode) { return *gameMode.VornNetworkManagerInstance->GetServerProxy(); }

void ReportToBackend(GameManager& gameManager, const GameModeBase& gameMode, const User& user, std::string action) {
    if (!gameMode.ReportsToBackend()) return;
    gameManager.StartRoutine(
        BackendHandler::GetInstance()->UpdateServerUsersCoroutine({user.user_id}, std::move(action)));
}

// Both login paths end here. The connection and the user are filled in before OnConnected, so the
// game mode sees a complete entry.
void Admit(GameModeBase& gameMode, ClientConnection& connection, const std::shared_ptr<User>& user) {
    connection.isAdmitted = true;
    user->playerID = connection.playerID;
    user->IsReady = true;
    gameMode.OnConnected(user);
}

bool PassesAccessLists(const User& user, const PlayerID& playerID) {
    const PlayerListManager& lists = PlayerListManager::GetInstance();
    const bool isBanned = lists.IsBanned(user.user_id);
    // A ban outranks the whitelist: a user on both lists is refused and logged as banned. Without
    // a whitelist, everyone who is not banned passes.
    if (!isBanned && (!lists.IsWhitelistedExists() || lists.IsWhitelisted(user.user_id))) return true;
    Log::Info("Connected player Name: {}, PlayerID:{} is {} - disconnecting", user.name, playerID,
              isBanned ? "banned" : "not on the whitelist");
    return false;
}

/// A successful check has entered the user into the table.
void OnTokenChecked(GameManager& gameManager, const Ref<GameModeBase>& gameMode, const PlayerID& playerID,
                    bool isValid) {
    // The game mode or the client may have gone while the check ran, so neither is taken for
    // granted.
    ClientConnection* connection = gameMode ? ProxyOf(*gameMode).FindConnection(playerID) : nullptr;
    const auto user = gameManager.GetUser(playerID);
    if (connection && isValid) Log::Info("(SERVER):Success auth {}", playerID);

    if (connection && isValid && user && PassesAccessLists(*user, playerID)) {
        Log::Info("Connected player Name: {}, PlayerID:{}", user->name, playerID);
        // Reported only after the access lists have agreed, so a refused user never shows up at
        // the backend as added.
        ReportToBackend(gameManager, *gameMode, *user, "add");
        Admit(*gameMode, *connection, user);
        return;
    }
    // Also for a client that left during the check: its entry would lock the account out of this server.
    gameManager.RemoveUser(playerID);
    if (connection) ProxyOf(*gameMode).KickPlayer(playerID);
}

void LogIn(GameManager& gameManager, GameModeBase& gameMode, const PlayerID& playerID, const std::string& token) {
    ClientConnection* connection = ProxyOf(gameMode).FindConnection(playerID);
    if (!connection) return;
    if (const Settings& settings = Settings::GetInstance(); settings.IsOfflineMode) {
        // Each connection gets its own copy, because Admit writes the player id and the ready flag
        // into it. A shared object would mix up two clients.
        const auto user = std::make_shared<User>(*settings.OfflineUser);
        gameManager.SetUser(playerID, user);
        Admit(gameMode, *connection, user);
    } else if (!Strings::IsPrintableAscii(token)) {
        // The token goes into an HTTP header.
        ProxyOf(gameMode).KickPlayer(playerID);
    } else {
        // Captures the player id by value and not the connection, whose pointer might no longer be
        // valid when the answer arrives.
        auto onChecked = [&gameManager, mode = Ref<GameModeBase>(gameMode), playerID](bool isValid) {
            OnTokenChecked(gameManager, mode, playerID, isValid);
        };
        gameManager.StartRoutine(BackendHandler::GetInstance()->GetUserFromJWT(playerID, token, onChecked));
    }
}

void Depart(GameManager& gameManager, GameModeBase& gameMode, const std::shared_ptr<User>& user,
            const PlayerID& playerID) {
    Log::Info("Disconnected player Name: {}, PlayerID:{}", user->name, playerID);
    // The caller's shared pointer keeps the user alive after it leaves the table, so it can still
    // be reported below.
    gameManager.RemoveUser(playerID);
    // Reads the flag and clears it in one step. A user who was entered but never admitted stops
    // here, and a second call would not report the departure twice.
    if (!std::exchange(user->IsReady, false)) return;
    ReportToBackend(gameManager, gameMode, *user, "remove");
    gameMode.OnDisconnected(user);
}

}  // namespace

// The user is looked up once for both lines, so a departure cannot turn into a login. A login for
// a player already in the table does nothing, nor does a departure without an entry.
void UserData::Handle(GameManager& gameManger, GameModeBase& gameModeBase) const {
    const auto user = gameManger.GetUser(playerID);
    if (user && isDisconnected) Depart(gameManger, gameModeBase, user, playerID);
    if (!user && !isDisconnected && !jwtToken.empty()) LogIn(gameManger, gameModeBase, playerID, jwtToken);
}

}  // namespace Torvane
