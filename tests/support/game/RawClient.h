#pragma once

#include "engine/base/ByteStream.h"
#include "engine/net/Transport.h"
#include "game/network/requests/HitInfo.h"
#include "game/network/requests/InputFrameBase.h"
#include "game/network/requests/InventoryAction.h"

#include <optional>

namespace Torvane::Testing {

/// A connection without a game behind it. It costs next to nothing, sends whatever it is told to, honest or not, and
/// keeps what it receives.
class RawClient {
public:
    RawClient(std::unique_ptr<Engine::Transport> transport, std::uint16_t port);

    void Update(double now);
    bool IsConnected() const;
    /// Goes silent, as a process that was killed.
    void Vanish() { transport.reset(); }

    void Send(Engine::ByteView packet);
    void LogIn(std::string_view token);
    void Say(std::string_view text);
    /// A frame with the number 0 gets the next one.
    void SendInputs(std::vector<InputFrameBase> frames, const std::vector<HitInfo>& hits = {},
                    const std::vector<InventoryAction>& actions = {}, bool fullUpdate = false);

    /// The received packets that start with this id.
    std::vector<Engine::Bytes> Packets(std::uint8_t packetID) const;

    std::vector<Engine::Bytes> received;
    std::optional<Engine::DisconnectReason> disconnectReason;
    std::uint32_t lastFrameNumber = 0;

private:
    void SendText(std::uint8_t packetID, std::string_view text);

    std::unique_ptr<Engine::Transport> transport;
    Engine::ConnectionId connection;
};

}  // namespace Torvane::Testing
