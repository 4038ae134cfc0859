#pragma once

#include <cstdint>
#include <string_view>

/// What a publisher changes from one build to the next. Nothing else in the code spells these values out.
namespace Torvane::BuildSettings {

/// Compared with the backend's at login and with a server's in the server list.
inline constexpr std::string_view kVersion = "1.0.0";

/// A name under .invalid fails without a DNS query, so a client that is given no backend offers offline play.
inline constexpr std::string_view kBackendUrl = "https://backend.torvane.invalid/api/v1";

/// The links of the main menu's community button.
inline constexpr std::string_view kGroupInviteUrl = "https://community.torvane.invalid/invite";
inline constexpr std::string_view kVideoChannelUrl = "https://videos.torvane.invalid/channel";

/// The UDP port of a dedicated server and of single player.
inline constexpr std::uint16_t kGamePort = 28655;
inline constexpr std::uint16_t kVoipPort = 28656;

/// What the offline user sends in place of a login token. An offline server takes any text that is not empty.
inline constexpr std::string_view kOfflineToken = "offline-player-00322";

/// Identifies the application to the attribution service.
inline constexpr std::string_view kAttributionKey = "00000000000000000000";

/// Identify the application to the ad network.
inline constexpr std::string_view kAdGameIdAndroid = "3027758";
inline constexpr std::string_view kAdGameIdIos = "8213047";
/// The placements of the rewarded video.
inline constexpr std::string_view kAdUnitIdAndroid = "Rewarded_Android";
inline constexpr std::string_view kAdUnitIdIos = "Rewarded_iOS";

/// The coins in each pack. In either store its product id is the prefix followed by that number.
inline constexpr int kCoinPacks[] = {100, 500, 1000, 2500, 5000, 10000};
inline constexpr std::string_view kCoinProductPrefix = "com.orvellstudio.gritvolley.coins";

}  // namespace Torvane::BuildSettings
