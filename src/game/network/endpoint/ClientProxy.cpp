/*
 * Runs the client's side of the match connection once per frame: it updates the transport, lets
 * the job drain and decode the events, then passes the results to the game mode, the HUD, the
 * local player and the world. Decoding leaves the match alone, so changes to it start here. The
 * login is repeated until the first match data shows that the server has admitted this client.
 * Outgoing packets start with an id byte and are flushed one by one.
 */
#include "game/network/endpoint/ClientProxy.h"

#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/FixedString.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/WireFormat.h"
#include "game/network/endpoint/ServerSendMatchStats.h"
#include "game/network/world/WorldClient.h"
#include "game/online/User.h"
#include "game/ui/hud/UIInGame.h"

namespace Torvane {
namespace {

constexpr double kLoginInterval = 0.5;  ///< Seconds.

template <INetworkSerializableNew Record>
void WriteRecords(ByteWriter& packet, std::span<const Record> records, std::string_view name) {
    // The count travels in one byte. 255 records still fit, but 256 would be cast to 0 and the
    // reader would take the first record for the next field.
    if (records.size() > Wire::kMaxCount) throw std::length_error(fmt::format("{} has more than 255 items", name));
    packet.WriteU8(static_cast<std::uint8_t>(records.size()));
    for (const Record& record : records) record.Serialize(packet);
}

ByteWriter TextPacket(std::uint8_t packetID, std::string_view text) {
    ByteWriter packet;
    packet.WriteU8(packetID);
    kFixedString512.Write(packet, text);
    return packet;
}

}  // namespace

// The ticket is read once, here. Without a local user it is empty, and the server does not count
// an empty token as a login, so such a connection is closed when its login time runs out.
ClientProxy::ClientProxy(GameManager& gameManger, GameModeBase& gameModeBase,
                         std::optional<Engine::NetworkAddress> address)
    : Proxy(gameManger, gameModeBase),
      m_Connection(m_Driver->Connect(address)),
      jwtToken(gameManger.localUser ? gameManger.localUser->JoinTicket() : "") {
    Log::Info("Connect to {}", address ? address->ToString() : "an invalid address");
}

bool ClientProxy::IsConnected() const {
    return m_Driver && m_Driver->GetState(m_Connection) == Engine::ConnectionState::Connected;
}

void ClientProxy::OnUpdate() {
    Proxy::OnUpdate();
    if (!m_Driver || !gameModeBase) return;
    m_Driver->Update(Time::Real());
    received.Execute(*m_Driver, m_Connection);
    totalBytesReceived += received.bytesReceived;

    // Runs after the events are read, so match data that arrived in this pump already ends the
    // repetition.
    RepeatLogin();
    ApplyMatchStats();
    ApplyFollowedPlayer();
    if (received.disconnectReason)
        gameModeBase->VornNetworkManagerInstance->Disconnect(*received.disconnectReason);
    else
        gameModeBase->WorldObj().As<WorldClient>()->AddSnaposhot(std::move(received.snapshot));
}

void ClientProxy::RepeatLogin() {
    if (received.isAdmitted || !IsConnected() || Time::Real() < nextLoginTime) return;
    nextLoginTime = Time::Real() + kLoginInterval;
    SendNow(TextPacket(Constraints::PACKET_AUTH, jwtToken));
}

void ClientProxy::ApplyMatchStats() {
    for (const Bytes& blob : received.gameData) {
        MatchStats matchStats;
        try {
            BitStream stream;
            stream.FromBytes(blob);
            matchStats.Deserialize(stream);
        } catch (const BitStreamError& error) {
            Log::Warning("Dropped malformed match statistics: {}", error.what());
            // A malformed blob costs only itself; the blobs after it are still applied.
            continue;
        }
        const bool mayLackRecords = MatchStats::MayHoldPartOfTheRoster(blob.size(), ServerSendMatchStats::kMaxBlobSize);
        Engine::Guarded(*gameModeBase,
                        [&] { gameModeBase->UpdateGameDataClient(std::move(matchStats), mayLackRecords); });
    }
    if (const auto hud = UIInGame::GetInstance())
        for (const std::string& text : received.directMessages) hud->SpawnChatMessage({0, text, "[SERVER]"});
}

void ClientProxy::ApplyFollowedPlayer() {
    const auto player = gameManger->ThePlayer;
    // The history and the followed entity stay set from earlier pumps, so they are handed on again
    // in pumps that bring no snapshot.
    if (player && !received.movementHistory.IsNull())
        player->Replication().AddAuthoritativeMovementHistory(received.movementHistory);
    if (!received.spectatorEntity.IsNull())
        gameModeBase->OnSnapshotSpectatorEntity.Invoke(received.spectatorEntity, received.inventorySpectator, player);
}

void ClientProxy::SendMsg(std::string_view text) {
    if (IsConnected()) SendNow(TextPacket(Constraints::PACKET_MESSAGE, text));
}

void ClientProxy::SendInputs(std::span<const InputFrameBase> inputFrameBases, std::span<const HitInfo> hitInfos,
                             std::span<const InventoryAction> inventoryActions, bool fullSnapshotUpdate) {
    if (!IsConnected()) return;
    ByteWriter packet;
    // The server's ProcessInputPacket reads these fields in the same order, so a change here needs
    // the same change there. With 2 inputs, no hits and 1 action the packet holds id, 2, two
    // inputs, 0, 1, one action, flag.
    packet.WriteU8(Constraints::PACKET_INPUTS);
    WriteRecords(packet, inputFrameBases, "inputFrameBases");
    WriteRecords(packet, hitInfos, "hitInfos");
    WriteRecords(packet, inventoryActions, "inventoryActions");
    packet.WriteBool(fullSnapshotUpdate);
    SendNow(packet);
}

void ClientProxy::SendNow(const ByteWriter& packet) {
    Send(m_Connection, packet.Data());
    m_Driver->Flush();
}

}  // namespace Torvane
