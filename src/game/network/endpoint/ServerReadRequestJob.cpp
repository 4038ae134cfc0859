/*
 * Decodes what one client has sent since the last pump into queues that ServerProxy applies later.
 * Execute resets the last pump's results, refills the allowances and drains the events; a data
 * packet is routed by its id byte. Logins, departures and requests for a full update gather in one
 * user record. Log lines and chat draw on allowances and the record queues have a cap, which
 * bounds what a flood of packets can cause. The hits remembered against repetition outlast the
 * pump.
 */
#include "game/network/endpoint/ServerReadRequestJob.h"

#include "engine/base/Log.h"
#include "game/core/Constraints.h"
#include "game/network/FixedString.h"
#include "game/network/WireFormat.h"

namespace Torvane {
namespace {

/// Records of one kind per connection and pump; more are dropped. A second's worth of input fits several times over.
constexpr std::size_t kQueueCapacity = 255;
/// More reports than fit into a packet, so a report is remembered for as long as its sender can repeat it.
constexpr std::size_t kRememberedHits = 256;

}  // namespace

void ServerReadRequestJob::Execute(Engine::Transport& driver, Engine::ConnectionId connection, float seconds) {
    // Only the player ID survives the reset; the requests decoded below are stamped with it.
    userData = {.playerID = std::move(userData.playerID)};
    inputFrames.clear();
    hitInfos.clear();
    inventoryActions.clear();
    messages.clear();
    wantsServerInfo = false;
    isGone = false;
    bytesReceived = 0;
    logLines.Refill(seconds);
    lostTargetLines.Refill(seconds);
    chatLines.Refill(seconds);

    while (const auto event = driver.PopEvent(connection)) {
        if (event->kind == Engine::TransportEvent::Kind::Data) ProcessDataEvent(event->data);
        if (event->kind == Engine::TransportEvent::Kind::Disconnect) ProcessDisconnectEvent();
    }
}

void ServerReadRequestJob::ProcessDataEvent(Engine::ByteView packet) {
    if (packet.empty()) {
        if (!MayLog()) return;
        Log::Error("Received empty data stream.");
        Log::Error("Error processing event for player {}", userData.playerID);
        return;
    }
    bytesReceived += packet.size();
    Engine::ByteReader reader(packet);
    switch (const std::uint8_t id = reader.ReadU8()) {
        case Constraints::PACKET_INPUTS: ProcessInputPacket(reader); break;
        case Constraints::PACKET_MESSAGE: ProcessMessagePacket(reader); break;
        case Constraints::PACKET_AUTH: ProcessAuthPacket(reader); break;
        case Constraints::PACKET_PING: ProcessPingPacket(); break;
        default:
            if (MayLog()) Log::Warning("Unknown packet ID {}", id);
    }
}

template <class Request>
void ServerReadRequestJob::ReadRequests(Engine::ByteReader& reader, std::vector<Request>& queue) {
    static_assert(INetworkSerializableNew<Request> && IHandler<Request>);
    for (int left = reader.ReadU8(); left > 0; --left) {
        Request request{.playerID = userData.playerID};
        request.Deserialize(reader);
        // A truncated packet ends the list; the records before the cut stay queued.
        if (reader.Failed()) return;
        // Records beyond the cap are still decoded, since the reader must move past them to reach
        // the next list in the packet.
        if (queue.size() < kQueueCapacity) queue.push_back(std::move(request));
    }
}

void ServerReadRequestJob::ProcessInputPacket(Engine::ByteReader& reader) {
    ReadRequests(reader, inputFrames);
    // Hits from earlier packets of this pump lie in front of this index and were already filtered.
    // With 3 queued and 2 read, only entries 3 and 4 are compared.
    const std::size_t firstNewHit = hitInfos.size();
    ReadRequests(reader, hitInfos);
    DropRepeatedHits(firstNewHit);
    ReadRequests(reader, inventoryActions);
    // Only ever set here, so a later packet without the flag does not cancel the request.
    if (Wire::ReadFlag(reader)) userData.isFullUpdateRequired = true;
}

/// A client repeats each report in several packets against loss. Equal reports within one packet are pellets.
void ServerReadRequestJob::DropRepeatedHits(std::size_t firstNew) {
    const auto fresh = hitInfos.begin() + static_cast<std::ptrdiff_t>(firstNew);
    const auto isRepeat = [this](const HitInfo& hit) { return std::ranges::find(recentHits, hit) != recentHits.end(); };
    hitInfos.erase(std::remove_if(fresh, hitInfos.end(), isRepeat), hitInfos.end());

    // Remembered only after the comparison, so eight equal new pellets of one packet all stay,
    // while copies of them in the next packet are removed.
    for (const HitInfo& hit : std::span(hitInfos).subspan(firstNew)) recentHits.push_back(hit);
    while (recentHits.size() > kRememberedHits) recentHits.pop_front();
}

void ServerReadRequestJob::ProcessMessagePacket(Engine::ByteReader& reader) {
    // Over the allowance the packet is dropped undecoded: 20 messages at once, then 4 a second.
    if (chatLines.Take()) messages.emplace_back(Message{.playerID = userData.playerID}).Deserialize(reader);
}

// The check catches repeats within one pump; the connection's hasSentToken catches those from
// later ones.
void ServerReadRequestJob::ProcessAuthPacket(Engine::ByteReader& reader) {
    // A client repeats its token until it is answered; only the first is news.
    if (!userData.jwtToken.empty()) {
        if (Log::DebugShown() && MayLog()) Log::Debug("Process auth from {}", userData.playerID);
        return;
    }
    if (MayLog()) Log::Info("Process auth from {}", userData.playerID);
    userData.jwtToken = kFixedString512.Read(reader);
}

void ServerReadRequestJob::ProcessPingPacket() {
    wantsServerInfo = true;
    userData.isDisconnected = true;
}

void ServerReadRequestJob::ProcessDisconnectEvent() {
    // Requests read before this event stay in their queues, but ServerProxy closes the connection
    // first and so skips them.
    isGone = true;
    userData.isDisconnected = true;
}

}  // namespace Torvane
