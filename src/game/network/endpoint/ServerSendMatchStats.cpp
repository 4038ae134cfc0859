/*
 * Lays out one packet in two layers inside a single reused buffer. The constructor writes the
 * shared statistics and notes where they end; each Execute call cuts the buffer back to that mark
 * and appends one client's messages. Sent messages are erased from the list that the job refers
 * to, so calling Execute again for the same client yields only what was left over.
 */
#include "game/network/endpoint/ServerSendMatchStats.h"

#include "engine/net/Transport.h"
#include "game/core/Constraints.h"
#include "game/modes/stats/MatchStats.h"
#include "game/network/FixedString.h"
#include "game/network/WireFormat.h"

namespace Torvane {
namespace {

constexpr std::size_t kPacketSize = Engine::Transport::kMaxPacketSize;
/// The packet id, the blob's length and the message count.
constexpr std::size_t kFrameSize = 4;
constexpr std::size_t kTextCountSize = 2;

}  // namespace

const std::size_t ServerSendMatchStats::kMaxBlobSize =
    kPacketSize - kFrameSize - kTextCountSize - kFixedString64.capacity;

ServerSendMatchStats::ServerSendMatchStats(MatchStats& matchStats) : packet(kPacketSize) {
    const Bytes blob = matchStats.TakeBroadcast(kMaxBlobSize);
    packet.WriteU8(Constraints::PACKET_GAME_DATA);
    packet.WriteU16(static_cast<std::uint16_t>(blob.size()));
    packet.WriteBytes(blob);
    sharedSize = packet.Size();
}

ByteView ServerSendMatchStatsJob::Execute(const PlayerID& playerID) const {
    ByteWriter& packet = matchStatsData.packet;
    const std::size_t sharedSize = matchStatsData.sharedSize;
    packet.Rewind(sharedSize);
    packet.WriteU8(0);
    std::uint8_t count = 0;
    for (auto line = chatMessages.begin(); line != chatMessages.end() && count < Wire::kMaxCount;) {
        if (line->playerID != playerID) {
            ++line;
            continue;
        }
        // Tested before writing, so a message goes in whole or stays. Stopping here, instead of
        // trying a shorter one, keeps each client's messages in order.
        if (kTextCountSize + line->message.size() > packet.Room()) break;
        kFixedString64.Write(packet, line->message);
        line = chatMessages.erase(line);
        ++count;
    }
    // The count is known only now, so it replaces the 0 written at sharedSize as a placeholder.
    packet.Patch(sharedSize, count);
    return packet.Data();
}

}  // namespace Torvane
