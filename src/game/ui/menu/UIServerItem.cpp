/*
 * Shows one saved server and probes it over a connection of its own. Setup starts the connection,
 * and Update pumps the driver and hands events to Handle, which sends a ping request and passes
 * the answer to ShowReply. A valid answer of the same game version fills in the details and
 * enables the connect button. Setup has to come before the first Update, which uses the driver
 * without a test.
 */
#include "game/ui/menu/UIServerItem.h"

#include "game/core/Constraints.h"
#include "game/network/FixedString.h"
#include "game/ui/menu/UIServerManager.h"

namespace Torvane {
namespace {

constexpr double CONNECTION_TIMEOUT = 5;  ///< Seconds.
constexpr std::string_view kNotFound = "Server not found";

}  // namespace

void UIServerItem::Setup(const Server& server, std::size_t index, UIServerManager& manager) {
    const GameObject& root = GetGameObject();
    SetLabel(root, "Text Name", server.Name);
    SetLabel(root, "Text Address", fmt::format("{}:{}", server.IP, server.Port));
    SetLabel(root, "Text Ping", server.Ping >= 0 ? fmt::format("{} ms", server.Ping) : "No response");
    ShowStatus("Connecting...");
    SetDetailsVisibility(false);
    // The map and mode are read at the click, not now: they are still to come from the reply, and
    // the button is disabled until then. The manager is held by reference and has to outlive the
    // buttons.
    BindClick(*this, "Btn_Connect", [this, &manager, index] { manager.ConnectToServer(index, map, gamemode); });
    BindClick(*this, "Btn_Delete", [&manager, index] { manager.DeleteServer(index); });

    m_Driver = Engine::Runtime::Current().Service<Engine::TransportFactory>().Create({});
    m_Connection = m_Driver->Connect(Engine::NetworkAddress::Parse(server.IP, server.Port));
    connectionStartTime = Time::Now();
}

void UIServerItem::Update() {
    // It goes on after the probe, so that the server hears the goodbye.
    m_Driver->Update(Time::Real());
    // Tested on each pass because Handle can end the probe and clear the connection.
    while (m_Connection) {
        const std::optional<Engine::TransportEvent> event = m_Driver->PopEvent(m_Connection);
        if (!event) break;
        Handle(*event);
    }
    // The limit covers connecting and the reply together: a connection made after 3 seconds leaves
    // 2 for the answer.
    if (m_Connection && Time::Now() - connectionStartTime > CONNECTION_TIMEOUT) {
        ShowStatus(kNotFound);
        EndProbe();
    }
}

void UIServerItem::Handle(const Engine::TransportEvent& event) {
    using Kind = Engine::TransportEvent::Kind;
    if (event.kind == Kind::Connect) {
        Log::Info("[Item Server] Подключились к серверу.");
        ShowStatus("Connected, checking ping...");
        ByteWriter request;
        request.WriteU8(Constraints::PACKET_PING);
        request.WriteU32(1);
        m_Driver->Send(m_Connection, request.Data());
        return;
    }
    // Set first as the fallback: ShowReply replaces it for a readable packet, while a malformed
    // one or a disconnect leaves it standing.
    ShowStatus(kNotFound);
    event.kind == Kind::Data ? ShowReply(event.data) : Log::Info("[Item Server] Клиент отключился от сервера.");
    EndProbe();
}

void UIServerItem::ShowReply(ByteView packet) {
    ByteReader reader(packet);
    const int id = reader.ReadU8();
    Log::Info("[Item Server] Получен пакет с id {}.", id);
    std::array<std::string, 6> texts;
    for (std::string& text : texts) text = Strings::ValidUtf8(kFixedString32.Read(reader));
    // A packet that is too short is noticed here, after all six reads, and before any text is
    // used.
    if (id != Constraints::PACKET_PING || reader.Failed()) return Log::Info("[Item Server] Получен неверный пакет.");
    Log::Info("[Item Server] Пакет пинга получен.");

    // The names follow the order of the strings in the packet, so the order must match the
    // sender's.
    const auto& [version, online, maxPlayers, reportedMode, reportedMap, difficulty] = texts;
    // Returns before the details are shown, so the connect button stays disabled.
    if (version != Constraints::GAME_VERSION)
        return ShowStatus(fmt::format("Version missmatch{} != {}", version, Constraints::GAME_VERSION));
    gamemode = reportedMode;
    map = reportedMap;
    const GameObject& root = GetGameObject();
    SetLabel(root, "Text Online", online + "/" + maxPlayers);
    SetLabel(root, "Text Game Mode", gamemode);
    SetLabel(root, "Text Difficulty", difficulty);
    SetLabel(root, "Text Version", version);
    ShowStatus(map);
    SetDetailsVisibility(true);
}

void UIServerItem::ShowStatus(std::string_view text) const { SetLabel(GetGameObject(), "Text Map", text); }

void UIServerItem::SetDetailsVisibility(bool visible) const {
    Bind<GameObject>(GetGameObject(), "Details")->SetActive(visible);
    Bind<Engine::Button>(GetGameObject(), "Btn_Connect")->SetInteractable(visible);
}

// The handle is zeroed in the same step, which stops the event loop and the timeout in Update from
// acting on it again.
void UIServerItem::EndProbe() { m_Driver->Disconnect(std::exchange(m_Connection, 0)); }

}  // namespace Torvane
