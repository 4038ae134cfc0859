#pragma once

#include <memory>
#include <string_view>

namespace Torvane {

class GameModeBase;
class NetworkedEntityPlayer;

/// A chat line that starts with "/". It runs on the server and sends no reply.
class CommandBase {
public:
    /// Null unless the line names a command and has the arguments that it takes.
    static std::unique_ptr<CommandBase> GetCommandFromMessage(std::string_view message);

    virtual ~CommandBase() = default;

    /// A command whose subject does not exist does nothing.
    virtual void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const = 0;
    /// Whether only operators may run it outside single player.
    virtual bool IsRequiredOP() const { return false; }
};

}  // namespace Torvane
