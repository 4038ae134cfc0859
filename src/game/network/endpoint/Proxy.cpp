/*
 * Keeps what both ends of the connection share: the transport, the byte totals and the count of
 * pumps per second. Whether the transport exists doubles as the sign that the endpoint is alive.
 */
#include "game/network/endpoint/Proxy.h"

#include "engine/net/Transport.h"
#include "game/core/app/GameManager.h"
#include "game/modes/base/GameModeBase.h"

namespace Torvane {

Proxy::Proxy(GameManager& gameManger, GameModeBase& gameModeBase)
    : gameManger(gameManger),
      gameModeBase(gameModeBase),
      m_Driver(Engine::Runtime::Current().Service<Engine::TransportFactory>().Create({})) {}

Proxy::~Proxy() = default;

void Proxy::OnUpdate() {
    ++tickCount;
    elapsedTime += Time::Delta();
    // The tolerance closes the second even when rounding leaves the summed frame times just short
    // of 1.
    if (elapsedTime + Time::kTolerance < 1) return;
    tps = std::exchange(tickCount, 0);
    elapsedTime = 0;
}

void Proxy::Dispose() { m_Driver.reset(); }

int Proxy::GetTotalBytesSent() { return static_cast<int>(std::exchange(totalBytesSent, 0)); }

int Proxy::GetTotalBytesReceived() { return static_cast<int>(std::exchange(totalBytesReceived, 0)); }

void Proxy::Send(Engine::ConnectionId connection, ByteView packet) {
    if (m_Driver->Send(connection, packet)) totalBytesSent += packet.size();
}

}  // namespace Torvane
