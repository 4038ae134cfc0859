/*
 * Runs the server's end of the match connections once per frame. A pump renews the connection
 * list, lets the request jobs decode the packets, possibly in parallel, and then applies the
 * results on the calling thread: connection events, login deadlines, then the queued requests kind
 * by kind. Closing a connection marks it and queues a departure, which is handled between
 * requests; the entry itself goes at the start of the next pump. Handlers run game code that may
 * kick users or dispose of this endpoint, so the driver is checked again after they run.
 */
#include "game/network/endpoint/ServerProxy.h"

#include "engine/base/Jobs.h"
#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/FixedString.h"
#include "game/network/endpoint/ClientConnection.h"
#include "game/network/endpoint/ServerSendMatchStats.h"
#include "game/network/snapshot/ServerSendSnapshots.h"

namespace Torvane {
namespace {

/// Decoding a client's packets takes less time than waking a thread, until there are this many.
constexpr std::size_t kMinParallelClients = 96;
/// Seconds in which a new connection must send its login. A client sends it as soon as it is connected, so only a
/// connection that holds a place without ever meaning to play runs out of it.
constexpr double kLoginTime = 10;

/// Connection upkeep, first after the transport's update: forgets the connections that have closed and accepts the
/// waiting ones. The endpoint sets no limit of its own on their number.
struct ServerUpdateConnectionsJob {
    void Execute() const {
        // Erasing and adding can both move the entries in memory, so they run before anything in
        // the pump takes a reference to one.
        std::erase_if(connections, [](const ClientConnection& connection) { return connection.isClosed; });
        while (const Engine::ConnectionId id = driver.Accept()) {
            connections.emplace_back(id, Time::Real() + kLoginTime, lines);
            // Only the log line is rationed; the connection is accepted either way.
            if (lines.Take()) Log::Info("Accepted a connection.");
        }
    }

    Engine::Transport& driver;
    std::vector<ClientConnection>& connections;
    SharedAllowance& lines;
};

}  // namespace

ServerProxy::ServerProxy(GameManager& gameManger, GameModeBase& gameModeBase, int maxPlayers,
                         Engine::NetworkAddress address)
    : Proxy(gameManger, gameModeBase),
      maxPlayers(maxPlayers),
      serverSendSnapshots(std::make_unique<ServerSendSnapshots>()) {
    if (!m_Driver->Listen(address)) {
        m_Driver.reset();
        return;
    }
    address.port = m_Driver->GetPort();
    Log::Info("Bind to addr {} with code 0", address.ToString());
    Log::Info("Listen addr {} with code 0", address.ToString());
}

// Defined here, where ServerSendSnapshots and ClientConnection are complete types; the header only
// declares them.
ServerProxy::~ServerProxy() = default;

std::uint16_t ServerProxy::GetPort() const { return m_Driver ? m_Driver->GetPort() : 0; }

void ServerProxy::Dispose() {
    // A second call, or one after a failed bind, ends here, so the world is saved at most once.
    if (!m_Driver) return;
    Proxy::Dispose();
    if (gameModeBase) gameModeBase->SaveWorld();
}

void ServerProxy::OnUpdate() {
    Proxy::OnUpdate();
    if (!m_Driver || !gameModeBase) return;
    m_Driver->Update(Time::Real());
    outsiderLines.Refill(Time::Delta());
    ServerUpdateConnectionsJob{*m_Driver, m_Connections, outsiderLines}.Execute();
    ReadRequests();

    // Kicks made since the last pump are still queued; their departures come before any new event.
    HandleDepartures();
    for (ClientConnection& connection : m_Connections) {
        Engine::Guarded(*gameModeBase, [&] { ApplyConnectionEvents(connection); });
        HandleDepartures();
    }
    for (const ClientConnection& connection : m_Connections)
        if (!connection.hasSentToken && !connection.isClosed && Time::Real() >= connection.loginDeadline)
            KickPlayer(connection.playerID);
    HandleDepartures();
    // Each kind is applied for every connection before the next kind starts, so all input frames
    // of a pump are handled before its first hit.
    ApplyRequests(&ServerReadRequestJob::inputFrames);
    ApplyRequests(&ServerReadRequestJob::hitInfos);
    if (gameModeBase->IsEnableDropAfterDeath()) ApplyRequests(&ServerReadRequestJob::inventoryActions);
    ApplyRequests(&ServerReadRequestJob::messages);
}

void ServerProxy::ReadRequests() {
    const float seconds = Time::Delta();
    Engine::Jobs::ParallelFor(m_Connections.size(), kMinParallelClients, [this, seconds](std::size_t index) {
        m_Connections[index].requests.Execute(*m_Driver, m_Connections[index].id, seconds);
    });
    // Summed outside the jobs, which may run on several threads and would race on this total.
    for (const ClientConnection& connection : m_Connections) totalBytesReceived += connection.requests.bytesReceived;
}

void ServerProxy::ApplyConnectionEvents(ClientConnection& connection) {
    if (connection.requests.isGone && outsiderLines.Take()) Log::Info("Client disconnected from the server.");
    if (!m_Driver || connection.isClosed) return;
    const UserData& events = connection.requests.userData;
    // A ping asks for the info and for a disconnect at once, so the reply must go out before
    // KickPlayer closes the connection.
    if (connection.requests.wantsServerInfo) SendServerInfo(connection);
    // Kept on the connection because the job resets its own flag at the next pump.
    if (events.isFullUpdateRequired) connection.wantsFullUpdate = true;

    // A departure wins over a login from the same pump. The exchange lets a token through once per
    // connection, so repeats in later pumps are not handled.
    if (events.isDisconnected)
        KickPlayer(connection.playerID);
    else if (!events.jwtToken.empty() && !std::exchange(connection.hasSentToken, true))
        events.Handle(*gameManger, *gameModeBase);
}

template <class Request>
void ServerProxy::ApplyRequests(std::vector<Request> ServerReadRequestJob::* queue) {
    for (const ClientConnection& connection : m_Connections) {
        for (const Request& request : connection.requests.*queue) {
            // Checked for each request, because the one before may have kicked this user or
            // disposed of the endpoint. If the second of three messages leads to a kick, the third
            // is dropped.
            if (!m_Driver || connection.isClosed) break;
            Engine::Guarded(*gameModeBase, [&] { request.Handle(*gameManger, *gameModeBase); });
            HandleDepartures();
        }
    }
}

void ServerProxy::KickPlayer(const PlayerID& playerID) {
    ClientConnection* connection = FindConnection(playerID);
    // Null also for a connection already closed, so a second kick queues no second departure.
    if (!connection) return;
    m_Driver->Disconnect(connection->id);
    connection->isClosed = true;
    departures.push_back(playerID);
}

void ServerProxy::HandleDepartures() {
    while (m_Driver && !departures.empty()) {
        // Taken out of the queue before it is handled, as the handler may kick others and so
        // change the vector. The loop then handles those departures too.
        const UserData departure{.playerID = std::move(departures.front()), .isDisconnected = true};
        departures.erase(departures.begin());
        Engine::Guarded(*gameModeBase, [&] { departure.Handle(*gameManger, *gameModeBase); });
    }
}

ClientConnection* ServerProxy::FindConnection(const PlayerID& playerID) {
    const auto found = std::ranges::find(m_Connections, playerID, &ClientConnection::playerID);
    return m_Driver && found != m_Connections.end() && !found->isClosed ? &*found : nullptr;
}

void ServerProxy::SendServerInfo(const ClientConnection& connection) {
    const Settings& settings = Settings::GetInstance();
    const std::string values[] = {std::string(Constraints::GAME_VERSION),
                                  std::to_string(gameManger->GetUsersCount()),
                                  std::to_string(maxPlayers),
                                  settings.SrvGameMode,
                                  settings.SrvMapName,
                                  settings.SrvDifficulty};
    ByteWriter packet;
    packet.WriteU8(Constraints::PACKET_PING);
    for (const std::string& value : values) kFixedString32.Write(packet, value);
    Send(connection.id, packet.Data());
    m_Driver->Flush();
}

void ServerProxy::SendMatchStats(MatchStats& matchStats, std::vector<ChatMessageStruct>& chatMessageStructs) {
    if (!m_Driver) return;
    matchStats.serverTPS = GetTPS();
    ServerSendMatchStats broadcast(matchStats);
    const ServerSendMatchStatsJob job{broadcast, chatMessageStructs};
    for (const ClientConnection& connection : m_Connections)
        if (connection.isAdmitted) Send(connection.id, job.Execute(connection.playerID));
    m_Driver->Flush();
    // Lines whose player has no open connection are dropped, so they do not wait for later
    // broadcasts.
    std::erase_if(chatMessageStructs, [this](const ChatMessageStruct& line) { return !FindConnection(line.playerID); });
}

void ServerProxy::SendSnapshots(std::span<EntityDataContainer* const> entityDataHolderList) {
    if (!m_Driver) return;
    for (const auto& delivery : serverSendSnapshots->BuildPackets(entityDataHolderList, m_Connections, *gameManger))
        Send(delivery.connection->id, delivery.connection->snapshots.GetPacket());
    m_Driver->Flush();
}

}  // namespace Torvane
