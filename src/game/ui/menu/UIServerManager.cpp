/*
 * Keeps the player's server list in memory, mirrors it in a JSON file and shows it as one spawned
 * row per entry. Adding and deleting share a path: the list changes, the file is written, then the
 * rows are rebuilt so that the index held by each row matches the list again. Adding also starts a
 * routine that resolves and pings the new host and stores the result when it arrives. Connecting
 * copies an entry into the game manager's host info before the client starts.
 */
#include "game/ui/menu/UIServerManager.h"

#include "engine/base/Files.h"
#include "engine/net/Resolver.h"
#include "engine/ui/InputField.h"
#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/menu/UIServerItem.h"

namespace Torvane {
namespace {

namespace Files = Engine::Files;

constexpr double kPingTimeoutSeconds = 5;
constexpr int kIndent = 2;

}  // namespace

void UIServerManager::Describe(Fields<UIServerManager>& fields) {
    fields.Inherit<UIScreen>();
    fields("inputName", &UIServerManager::inputName);
    fields("inputIP", &UIServerManager::inputIP);
    fields("inputPort", &UIServerManager::inputPort);
    fields("serversContent", &UIServerManager::serversContent);
    fields("serverItemPrefab", &UIServerManager::serverItemPrefab);
}

void UIServerManager::SetUp() {
    savePath = Engine::Runtime::Current().DataFolder() + "/servers.json";
    BindClick(*this, "Btn_Add", &UIServerManager::AddServer);
    inputPort->OnSubmit.Subscribe(*this, &UIServerManager::AddServer);
    LoadServers();
    RefreshServerList();
}

// A missing file leaves the list empty. One that cannot be read or parsed does too, but sets the
// flag that makes the next save copy it aside.
void UIServerManager::LoadServers() {
    if (!Files::Exists(savePath)) return;
    try {
        serverList = Engine::FromJson<ServerList>(Json::Parse(Files::ReadText(savePath), savePath));
    } catch (const Engine::Error& error) {
        Log::Error("{}", error.what());
        isFileUnreadable = true;
    }
}

void UIServerManager::SaveServers() {
    Engine::Guarded(*this, [this] {
        // The copy must come before the write, which goes to the same path. If copying throws, the
        // flag stays set and the old file is not overwritten.
        if (isFileUnreadable) Log::Warning("The unreadable server list is kept as {}", Files::CopyAside(savePath));
        isFileUnreadable = false;
        Files::Write(savePath, Engine::ToJson(serverList).Dump(kIndent));
    });
}

void UIServerManager::RefreshServerList() {
    DestroyChildren(serversContent->GetGameObject());
    if (serverList.servers.empty()) SpawnPlaceholder(*serversContent);
    for (std::size_t index = 0; const Server& server : serverList.servers)
        Instantiate(serverItemPrefab, serversContent).GetComponent<UIServerItem>()->Setup(server, index++, *this);
}

void UIServerManager::AddServer() {
    const std::string address(Strings::Trim(inputIP->GetText()));
    const auto port = Strings::Parse<std::uint16_t>(inputPort->GetText());
    if (inputName->GetText().empty() || address.empty() || !port) {
        Log::Warning("Некорректные данные для сервера.");
        return NotificationHandler::GetInstance()->DisplayTerm("SERVER_NOT_VALID");
    }
    serverList.servers.push_back({inputName->GetText(), address, *port});
    SaveServers();
    RefreshServerList();
    StartRoutine(UpdatePing(serverList.servers.back()));
}

void UIServerManager::DeleteServer(std::size_t index) {
    // An index past the end would make the erase below undefined, so it is ignored.
    if (index >= serverList.servers.size()) return;
    serverList.servers.erase(serverList.servers.begin() + static_cast<std::ptrdiff_t>(index));
    SaveServers();
    RefreshServerList();
}

// Takes its server by value: the copy lives in the coroutine, whereas a reference into the vector
// could dangle once the list changes during a wait.
Routine UIServerManager::UpdatePing(Server server) {
    // Stays in place if either the lookup or the ping fails, and is then stored like a real
    // result.
    float milliseconds = Server::kNoResponse;
    const auto lookup = Engine::ResolveHost(server.IP);
    co_await lookup;
    if (lookup->Succeeded()) {
        const auto echo = Engine::Ping(lookup->address, kPingTimeoutSeconds);
        co_await echo;
        if (echo->Succeeded()) milliseconds = static_cast<float>(echo->milliseconds);
    }
    // The entry may have moved or been deleted during the waits, so it is searched for by value.
    // With equal entries the first one gets the result.
    const auto entry = std::ranges::find(serverList.servers, server);
    if (entry == serverList.servers.end()) co_return;
    entry->Ping = milliseconds;
    SaveServers();
}

void UIServerManager::ConnectToServer(std::size_t index, const std::string& map, const std::string& gamemode) const {
    if (index >= serverList.servers.size()) return;
    const Server& server = serverList.servers[index];
    Log::Info("Подключение к {} ({}:{})", server.Name, server.IP, server.Port);
    GameManager& game = *GameManager::GetInstance();
    game.hostInfo = {.gamemode = gamemode,
                     .region = "custom",
                     .maps = {map},
                     .game_version = std::string(Constraints::GAME_VERSION),
                     .host_port = server.Port,
                     .host_address = server.IP,
                     .map = map};
    game.StartClient(false);
}

}  // namespace Torvane
