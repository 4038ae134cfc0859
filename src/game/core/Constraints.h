#pragma once

#include "game/core/BuildSettings.h"
#include "game/item/ItemUniversalData.h"

#include <cstdint>
#include <string_view>

/// Numbers that client and server, or several parts of the game, must agree on.
namespace Torvane::Constraints {

inline constexpr std::string_view GAME_VERSION = BuildSettings::kVersion;
/// The first byte of a world file; a file with another is not loaded.
inline constexpr std::uint8_t SAVE_FILE_VERSION = 122;
inline constexpr ItemUniversalData DEFAULT_ITEM_STACK{};

// The first byte of every packet; see docs/protocol.md. 20, 22 and 24 are reserved.
inline constexpr std::uint8_t START_OF_GENERIC_IDS = 20;
inline constexpr std::uint8_t PACKET_WORLD_SNAPSHOTS = 21;
inline constexpr std::uint8_t PACKET_TBA = 22;
inline constexpr std::uint8_t PACKET_GAME_DATA = 23;
inline constexpr std::uint8_t PACKET_TBA2 = 24;
inline constexpr std::uint8_t PACKET_INPUTS = 25;
inline constexpr std::uint8_t PACKET_MESSAGE = 28;
inline constexpr std::uint8_t PACKET_AUTH = 29;
inline constexpr std::uint8_t PACKET_PING = 30;

// Reserved tags for item stack data.
inline constexpr std::uint8_t DATA_STACK_ITEM_ID = 1;
inline constexpr std::uint8_t DATA_STACK_ITEM_COUNT = 2;
inline constexpr std::uint8_t DATA_STACK_ITEM_BULLETS = 4;
inline constexpr std::uint8_t DATA_STACK = 5;
inline constexpr std::uint8_t DATA_ENTITY = 6;
inline constexpr std::uint8_t DATA_STACK_ITEM_SCOPE = 7;
inline constexpr std::uint8_t DATA_STACK_IS_GUN_CHARGED = 8;
inline constexpr std::uint8_t DATA_STACK_SKIN_ID = 9;
inline constexpr std::uint8_t DATA_STACK_DAMAGE = 10;

inline constexpr std::uint8_t ACTION_RELOAD = 20;
inline constexpr std::uint8_t ACTION_ATTACK = 21;
inline constexpr std::uint8_t ACTION_INTERACT = 22;
/// Works the bolt or the pump after a shot.
inline constexpr std::uint8_t ACTION_CHARGE = 24;

/// How old a queued input frame of the owning client may grow. Nothing reads it: the owner plays one queued frame a
/// tick and drops the rest, so none grows old.
inline constexpr std::uint32_t TargetFrames = 20;
/// The owning client remembers this many predicted frames for reconciliation.
inline constexpr std::uint32_t FrameHistorySize = 100;

/// The HUD shows a ping above this many milliseconds in red.
inline constexpr int HIGH_PING = 80;
/// The HUD shows a frame or tick rate at or below this in red.
inline constexpr int LOW_FPS = 50;

}  // namespace Torvane::Constraints
