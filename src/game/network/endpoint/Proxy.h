#pragma once

#include "engine/net/Transport.h"
#include "game/core/Prelude.h"

#include <cstdint>
#include <memory>

namespace Torvane {

class GameManager;
class GameModeBase;

/// One side's end of the match connection.
class Proxy {
public:
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;
    virtual ~Proxy();

    /// The pump: receives and applies what has arrived. Once per frame.
    virtual void OnUpdate();
    /// Closes the socket without a goodbye. The endpoint does nothing from then on.
    virtual void Dispose();

    bool IsCreated() const { return m_Driver != nullptr; }
    /// Bytes of packet content since the last call of the same one.
    int GetTotalBytesSent();
    int GetTotalBytesReceived();
    /// Pumps in the last full second.
    int GetTPS() const { return tps; }

protected:
    Proxy(GameManager& gameManger, GameModeBase& gameModeBase);

    /// A packet that the transport refuses is lost like any other.
    void Send(Engine::ConnectionId connection, ByteView packet);

    Ref<GameManager> gameManger;
    Ref<GameModeBase> gameModeBase;
    std::unique_ptr<Engine::Transport> m_Driver;
    std::size_t totalBytesSent = 0;
    std::size_t totalBytesReceived = 0;

private:
    double elapsedTime = 0;
    int tickCount = 0;
    int tps = 0;
};

}  // namespace Torvane
