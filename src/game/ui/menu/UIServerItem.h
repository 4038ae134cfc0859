#pragma once

#include "engine/net/Transport.h"
#include "game/core/Prelude.h"

namespace Torvane {

class UIServerManager;
struct Server;

/// One line of the server list. It asks its server once, over a connection of its own, what is being played there.
class UIServerItem final : public Engine::Component {
public:
    void Setup(const Server& server, std::size_t index, UIServerManager& manager);
    void Update() override;

private:
    void Handle(const Engine::TransportEvent& event);
    void ShowReply(ByteView packet);
    void ShowStatus(std::string_view text) const;
    void SetDetailsVisibility(bool visible) const;
    void EndProbe();

    std::unique_ptr<Engine::Transport> m_Driver;
    Engine::ConnectionId m_Connection = 0;  ///< 0 once the probe has ended.
    double connectionStartTime = 0;
    std::string gamemode, map;  ///< As the server has reported them.
};

}  // namespace Torvane
