#pragma once

#include "game/modes/match/PlayerListManager.h"
#include "game/network/commands/CommandBase.h"

#include <cstdint>

namespace Torvane {

enum class WeatherType : std::uint8_t;

class OperatorCommand : public CommandBase {
public:
    bool IsRequiredOP() const final { return true; }
};

/// Puts an account on one of the access lists, or takes it off. The list is written at once: a server that dies
/// must not forget a ban.
template <void (PlayerListManager::*edit)(std::int32_t)>
class AccessListCommand final : public OperatorCommand {
public:
    explicit AccessListCommand(std::int32_t userID) : userID(userID) {}
    void ExecCommand(GameModeBase&, NetworkedEntityPlayer&) const override {
        PlayerListManager& lists = PlayerListManager::GetInstance();
        (lists.*edit)(userID);
        lists.Save();
    }

private:
    std::int32_t userID;
};

using CommandPardon = AccessListCommand<&PlayerListManager::RemoveFromBanList>;
using CommandOp = AccessListCommand<&PlayerListManager::AddToOpList>;
using CommandDeop = AccessListCommand<&PlayerListManager::RemoveFromOpList>;
using CommandWhitelistAdd = AccessListCommand<&PlayerListManager::AddToWhiteList>;
using CommandWhitelistRemove = AccessListCommand<&PlayerListManager::RemoveFromWhiteList>;

/// Bans an account until it is pardoned, and drops its connection.
class CommandBan final : public OperatorCommand {
public:
    explicit CommandBan(std::int32_t userID) : userID(userID) {}
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;

private:
    std::int32_t userID;
};

class CommandSetWeather final : public OperatorCommand {
public:
    explicit CommandSetWeather(WeatherType weatherType) : weatherType(weatherType) {}
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;

private:
    WeatherType weatherType;
};

class CommandSetTime final : public OperatorCommand {
public:
    explicit CommandSetTime(float time) : time(time) {}
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;

private:
    float time;  ///< Seconds into the day.
};

/// Spawns an entity in front of the sender. A player is refused, as it needs a user.
class CommandSpawnEntity final : public OperatorCommand {
public:
    explicit CommandSpawnEntity(std::uint8_t entityID) : entityID(entityID) {}
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;

private:
    std::uint8_t entityID;
};

/// Gives the sender at most one stack.
class CommandGiveItem final : public OperatorCommand {
public:
    CommandGiveItem(std::uint8_t itemID, std::uint8_t count) : itemID(itemID), count(count) {}
    void ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const override;

private:
    std::uint8_t itemID;
    std::uint8_t count;
};

}  // namespace Torvane
