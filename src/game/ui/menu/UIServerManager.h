#pragma once

#include "game/ui/UIScreen.h"
#include "game/ui/menu/ServerList.h"

namespace Torvane {

namespace Engine {
class InputField;
}

/// The player's own list of servers, kept in the data folder.
class UIServerManager final : public UIScreen {
public:
    static void Describe(Fields<UIServerManager>& fields);

    /// Adds what the form says.
    void AddServer();
    void DeleteServer(std::size_t index);
    /// `map` and `gamemode` are those that the server has reported.
    void ConnectToServer(std::size_t index, const std::string& map, const std::string& gamemode) const;

private:
    void SetUp() override;
    void LoadServers();
    void SaveServers();
    void RefreshServerList();
    Routine UpdatePing(Server server);

    Ref<Engine::InputField> inputName, inputIP, inputPort;
    Ref<Transform> serversContent;
    Asset<Template> serverItemPrefab;

    ServerList serverList;
    std::string savePath;
    bool isFileUnreadable = false;
};

}  // namespace Torvane
