#pragma once

#include "engine/net/Transport.h"
#include "game/network/endpoint/ClientUpdateJob.h"
#include "game/network/endpoint/Proxy.h"
#include "game/network/requests/HitInfo.h"
#include "game/network/requests/InputFrameBase.h"
#include "game/network/requests/InventoryAction.h"

#include <span>
#include <string>
#include <string_view>

namespace Torvane {

/// The client's end of the match connection. Sending while it is not connected does nothing.
class ClientProxy final : public Proxy {
public:
    /// Without an address the attempt fails as one to a dead server does.
    ClientProxy(GameManager& gameManger, GameModeBase& gameModeBase, std::optional<Engine::NetworkAddress> address);

    void OnUpdate() override;

    bool IsConnected() const;
    /// The round trip to the server, in milliseconds.
    int GetPing() const { return m_Driver ? m_Driver->GetRoundTripTime(m_Connection) : 0; }
    /// Sends a chat line or a command, cut to 509 bytes.
    void SendMsg(std::string_view text);
    /// Throws `std::length_error` for more than 255 records of one kind.
    void SendInputs(std::span<const InputFrameBase> inputFrameBases, std::span<const HitInfo> hitInfos,
                    std::span<const InventoryAction> inventoryActions, bool fullSnapshotUpdate);

private:
    void SendNow(const ByteWriter& packet);
    void RepeatLogin();
    void ApplyMatchStats();
    void ApplyFollowedPlayer();

    Engine::ConnectionId m_Connection;
    ClientUpdateJob received;
    std::string jwtToken;  ///< The user's join ticket, not its token.
    double nextLoginTime = 0;
};

}  // namespace Torvane
