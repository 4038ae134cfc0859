#pragma once

#include "game/network/commands/CommandBase.h"

#include <cstdint>

// The commands that anybody may run. The shop, the crafting window and the scope menu send theirs as chat lines.
namespace Torvane {

class CommandCraftItem final : public CommandBase {
public:
    explicit CommandCraftItem(std::uint8_t craftingRecipeID) : craftingRecipeID(craftingRecipeID) {}
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;

private:
    std::uint8_t craftingRecipeID;
};

class CommandBuyItem final : public CommandBase {
public:
    explicit CommandBuyItem(std::uint8_t index) : index(index) {}
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;

private:
    std::uint8_t index;
};

/// Mounts a scope on the gun in hand, if that gun takes it.
class CommandSetScope final : public CommandBase {
public:
    explicit CommandSetScope(std::uint8_t scopeID) : scopeID(scopeID) {}
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;

private:
    std::uint8_t scopeID;
};

/// Kills the sender.
class CommandKill final : public CommandBase {
public:
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;
};

/// Bunny-hop only: puts the sender back at the start, with its timer still running.
class CommandRestart final : public CommandBase {
public:
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;
};

}  // namespace Torvane
