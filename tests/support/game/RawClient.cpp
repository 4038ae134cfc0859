/*
 * Speaks the game's packets over a bare Transport. Update has to be called regularly, as
 * MatchTest::Step does, to move the transport on and sort its events into `received` and
 * `disconnectReason`. The senders build a packet that starts with its id, the byte that Packets
 * filters by, and pass it to Send. After Vanish there is no transport: Update and IsConnected
 * allow for that, but sending needs one.
 */
#include "support/game/RawClient.h"

#include "game/core/Constraints.h"
#include "game/network/FixedString.h"

namespace Torvane::Testing {

// Only begins to connect; MatchTest::ConnectRaw steps until IsConnected. `transport` must stay
// declared before `connection`, whose initialiser uses it.
RawClient::RawClient(std::unique_ptr<Engine::Transport> made, std::uint16_t port)
    : transport(std::move(made)), connection(transport->Connect(Engine::NetworkAddress::Loopback(port))) {}

void RawClient::Update(double now) {
    if (!transport) return;
    transport->Update(now);
    while (auto event = transport->PopEvent(connection)) {
        if (event->kind == Engine::TransportEvent::Kind::Data) received.push_back(std::move(event->data));
        if (event->kind == Engine::TransportEvent::Kind::Disconnect) disconnectReason = event->reason;
    }
}

bool RawClient::IsConnected() const {
    return transport && transport->GetState(connection) == Engine::ConnectionState::Connected;
}

void RawClient::Send(ByteView packet) {
    transport->Send(connection, packet);
    transport->Flush();
}

void RawClient::SendText(std::uint8_t packetID, std::string_view text) {
    ByteWriter packet;
    packet.WriteU8(packetID);
    kFixedString512.Write(packet, text);
    Send(packet.Data());
}

void RawClient::LogIn(std::string_view token) { SendText(Constraints::PACKET_AUTH, token); }

void RawClient::Say(std::string_view text) { SendText(Constraints::PACKET_MESSAGE, text); }

void RawClient::SendInputs(std::vector<InputFrameBase> frames, const std::vector<HitInfo>& hits,
                           const std::vector<InventoryAction>& actions, bool fullUpdate) {
    // Numbers given by the test stay and do not move the counter: after frame 4, the numbers 0, 9,
    // 0 become 5, 9, 6.
    for (InputFrameBase& frame : frames)
        if (frame.frameNumber == 0) frame.frameNumber = ++lastFrameNumber;

    ByteWriter packet;
    const auto writeAll = [&packet](const auto& records) {
        // The count is one byte, so a list may hold up to 255 records; 256 would be announced as
        // 0.
        packet.WriteU8(static_cast<std::uint8_t>(records.size()));
        for (const auto& record : records) record.Serialize(packet);
    };
    packet.WriteU8(Constraints::PACKET_INPUTS);
    writeAll(frames);
    writeAll(hits);
    writeAll(actions);
    packet.WriteBool(fullUpdate);
    Send(packet.Data());
}

std::vector<Bytes> RawClient::Packets(std::uint8_t packetID) const {
    std::vector<Bytes> found;
    for (const Bytes& packet : received)
        if (!packet.empty() && packet[0] == packetID) found.push_back(packet);
    return found;
}

}  // namespace Torvane::Testing
