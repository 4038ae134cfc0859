#pragma once

#include "game/core/Prelude.h"
#include "game/modes/stats/BitStream.h"

#include <cstdint>
#include <string>

namespace Torvane {

/// One entry of the kill feed. It travels inside the match statistics.
struct KillChatItem final : INetworkSerializable {
    /// Below the victim, where a weapon skin leaves its mark. Sent only with a skin.
    Vector3 groundPos{};
    std::int32_t killerUserID = 0;  ///< 0 when no participant did it: a creature, the zone, hunger.
    std::string killerUserName{};   ///< Names the cause when the id is 0.
    std::int32_t victimUserID = 0;
    std::string victimUserName{};
    bool isCritical = false;  ///< A headshot.
    std::uint8_t itemID = 0;
    std::uint16_t skinID = 0;
    std::uint8_t killerUserTeamID = 0;
    std::uint8_t victimUserTeamID = 0;
    /// What the client shows. Reading fills these for id 0; the statistics look the others up in their roster.
    std::string KillerName{};
    std::string VictimName{};

    void Serialize(BitStream& writer) const override;
    void Deserialize(BitStream& reader) override;
};

}  // namespace Torvane
