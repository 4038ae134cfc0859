#pragma once

#include "engine/base/ByteStream.h"
#include "game/network/ChatMessage.h"

#include <vector>

namespace Torvane {

class MatchStats;

/// One broadcast of packet 23: the same statistics for everybody, followed by each client's own direct messages.
class ServerSendMatchStats {
public:
    /// Serialises the statistics once, taking out of them the chat lines and kill-feed items that fit.
    explicit ServerSendMatchStats(MatchStats& matchStats);

    /// The packet for one client. The messages in it leave `chatMessages`; those that do not fit stay.
    Engine::ByteView BuildPacket(const PlayerID& playerID, std::vector<ChatMessageStruct>& chatMessages);

private:
    Engine::ByteWriter packet;
    std::size_t sharedSize;
};

}  // namespace Torvane
