#pragma once

#include "engine/base/ByteStream.h"
#include "game/network/ChatMessage.h"

#include <vector>

namespace Torvane {

class MatchStats;

/// One broadcast of packet 23: the statistics, serialised once, that every client gets.
class ServerSendMatchStats {
public:
    /// The longest statistics blob. One direct message always fits beside it, so they get through however full the
    /// statistics are.
    static const std::size_t kMaxBlobSize;

    /// Serialises the statistics once, taking out of them the chat lines and kill-feed items that fit.
    explicit ServerSendMatchStats(MatchStats& matchStats);

private:
    friend struct ServerSendMatchStatsJob;

    Engine::ByteWriter packet;
    std::size_t sharedSize;
};

/// Writes one broadcast's packet for each client in turn: the shared statistics followed by that client's own direct
/// messages. The messages written leave `chatMessages`; those that do not fit stay for the next broadcast.
struct ServerSendMatchStatsJob {
    /// The packet for the client with this player id, valid until the next call.
    Engine::ByteView Execute(const PlayerID& playerID) const;

    ServerSendMatchStats& matchStatsData;
    std::vector<ChatMessageStruct>& chatMessages;
};

}  // namespace Torvane
