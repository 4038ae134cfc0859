#pragma once

#include <string>
#include <string_view>

/// The phase messages that several modes send. They are localisation terms, which clients translate.
namespace Torvane::PhaseText {

inline constexpr std::string_view kWarmup = "TEXT_PHASE_WARMUP";
inline constexpr std::string_view kMatchStarted = "TEXT_PHASE_MATCH_STARTED";
inline constexpr std::string_view kDraw = "TEXT_PHASE_DRAW";
/// Followed by ":" and the winner's name.
inline constexpr std::string_view kWinner = "TEXT_PHASE_WINNER";

/// The message as a player reads it. One that is no term stays as it is.
std::string Translate(std::string_view message);
/// `Translate`, to be shown in a text with markup. The message comes from the server and a winner's name from a
/// player, so neither may bring markup of its own.
std::string TranslateAsMarkup(std::string_view message);

}  // namespace Torvane::PhaseText
