/*
 * Turns a chat line into a command object, or null if it does not fit. The first word selects a
 * row of kParsers, and that row's function checks the remaining words and builds the command.
 * Nothing is run here and IsRequiredOP is not consulted, so the caller must do that before
 * ExecCommand.
 */
#include "game/network/commands/CommandBase.h"

#include "engine/base/Strings.h"
#include "game/network/commands/OperatorCommands.h"
#include "game/network/commands/PlayerCommands.h"
#include "game/presentation/sky/WeatherType.h"

#include <cmath>
#include <span>

namespace Torvane {
namespace {

using Engine::Strings::Parse;
using Arguments = std::span<const std::string>;
using Parsed = std::unique_ptr<CommandBase>;

// Ignores its arguments, so "/kill now" works like "/kill".
template <class Command>
Parsed Plain(Arguments) {
    return std::make_unique<Command>();
}

template <class Command, class Number>
Parsed WithNumber(Arguments arguments) {
    const auto number = arguments.size() == 1 ? Parse<Number>(arguments[0]) : std::nullopt;
    // The finite check matters for the float of "time", where a NaN or infinity must not reach the
    // sky; whole numbers pass it unchanged.
    return number && std::isfinite(*number) ? std::make_unique<Command>(*number) : nullptr;
}

/// The word after the user id is required, and has no effect.
Parsed ParseBan(Arguments arguments) {
    // For "/ban 12 30", first(1) leaves just the 12, as WithNumber accepts exactly one argument;
    // "/ban 12" is refused.
    return arguments.size() == 2 ? WithNumber<CommandBan, std::int32_t>(arguments.first(1)) : nullptr;
}

Parsed ParseWeather(Arguments arguments) {
    const auto number = arguments.size() == 1 ? Parse<std::uint8_t>(arguments[0]) : std::nullopt;
    // Relies on RAIN being the highest weather value: one added above it is refused until this
    // bound is raised.
    if (!number || static_cast<WeatherType>(*number) > WeatherType::RAIN) return nullptr;
    return std::make_unique<CommandSetWeather>(static_cast<WeatherType>(*number));
}

Parsed ParseGive(Arguments arguments) {
    if (arguments.empty()) return nullptr;
    const auto itemID = Parse<std::uint8_t>(arguments[0]);
    // "/give 7" means one piece. A second word that is no number refuses the whole command, while
    // further words are ignored.
    const auto count = Parse<std::uint8_t>(arguments.size() > 1 ? arguments[1] : "1");
    return itemID && count ? std::make_unique<CommandGiveItem>(*itemID, *count) : nullptr;
}

// Names match exactly, including case. A new command needs a row here to be reachable from chat.
constexpr std::pair<std::string_view, Parsed (*)(Arguments)> kParsers[] = {
    {"ban", ParseBan},
    {"pardon", WithNumber<CommandPardon, std::int32_t>},
    {"op", WithNumber<CommandOp, std::int32_t>},
    {"deop", WithNumber<CommandDeop, std::int32_t>},
    {"whitelist_add", WithNumber<CommandWhitelistAdd, std::int32_t>},
    {"whitelist_remove", WithNumber<CommandWhitelistRemove, std::int32_t>},
    {"weather", ParseWeather},
    {"time", WithNumber<CommandSetTime, float>},
    {"spawn", WithNumber<CommandSpawnEntity, std::uint8_t>},
    {"give", ParseGive},
    {"craft", WithNumber<CommandCraftItem, std::uint8_t>},
    {"buy", WithNumber<CommandBuyItem, std::uint8_t>},
    {"set_scope", WithNumber<CommandSetScope, std::uint8_t>},
    {"kill", Plain<CommandKill>},
    {"restart", Plain<CommandRestart>},
    {"r", Plain<CommandRestart>},
    {"rs", Plain<CommandRestart>},
};

}  // namespace

std::unique_ptr<CommandBase> CommandBase::GetCommandFromMessage(std::string_view message) {
    if (message.empty()) return nullptr;
    // Drops the first character without looking at it; the caller has to know that it is the
    // slash.
    std::vector<std::string> words = Engine::Strings::Split(message.substr(1), ' ');
    // Doubled spaces leave empty words, which would shift the arguments and spoil the counts that
    // the parsers check.
    std::erase(words, "");
    if (words.empty()) return nullptr;
    for (const auto& [name, parse] : kParsers)
        if (name == words.front()) return parse(Arguments(words).subspan(1));
    return nullptr;
}

}  // namespace Torvane
