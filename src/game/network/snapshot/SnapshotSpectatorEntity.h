#pragma once

#include "game/network/NetworkRoles.h"
#include "game/network/PlayerID.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Torvane {

class CharacterAttribute;

/// Tells a client which player it follows and whether that player is its own, with the player's meters and money.
struct SnapshotSpectatorEntity {
    PlayerID playerID{};  ///< Not sent.
    std::uint16_t networkID = 0;
    bool isLocalOwner = false;
    float bloodLevel = 0;  ///< Not sent.
    float thirstLevel = 0;
    float hungerLevel = 0;
    float radiationLevel = 0;   ///< Not sent.
    float bodyTemperature = 0;  ///< Not sent.
    std::int32_t money = 0;

    /// Takes each attribute's amount into its meter.
    SnapshotSpectatorEntity& SetAttributes(std::span<const std::unique_ptr<CharacterAttribute>> attributes);
    void SetLocalOwner(bool isOwner) { isLocalOwner = isOwner; }
    bool IsLocalOwner() const { return isLocalOwner; }
    bool IsNull() const { return playerID.empty() && networkID == 0 && !isLocalOwner && money == 0; }
    std::string ToString() const;

    void Serialize(Engine::ByteWriter& writer) const;
    void Deserialize(Engine::ByteReader& reader);
};

}  // namespace Torvane
