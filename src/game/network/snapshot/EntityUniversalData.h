#pragma once

#include "game/core/Prelude.h"
#include "game/network/NetworkRoles.h"
#include "game/network/PlayerID.h"
#include "game/network/snapshot/UpdateType.h"

#include <cstdint>
#include <string>

namespace Torvane {

/// The replicated state of one networked object.
///
/// The setters change the record in place and raise a field's flag only when its value really changes. On a client,
/// only the fields that `updateType` names were sent; the others are zero and must not be applied.
struct EntityUniversalData {
    std::uint16_t networkID = 0;
    std::uint8_t entityID = 0;
    Vector3 pos{};
    Vector3 rot{};  ///< Pitch, yaw and roll in degrees.
    std::uint8_t stateID = 0;
    std::uint8_t health = 0;
    std::uint8_t teamID = 0;
    std::uint8_t playerAimState = 0;
    std::uint16_t skinID = 0;
    std::uint16_t ridingEntityNetworkID = 0;
    std::uint8_t ridingSeatNum = 0;
    float floatValue = 0;  ///< Its meaning is up to the kind.
    /// Server: what changed since the last snapshot tick. Client: what was received.
    UpdateType updateType = UpdateType::NONE;
    /// What a full entry sends. Server only, as are the fields below.
    UpdateType networkUpdateMask = UpdateType::NONE;
    Vector3 cachedPos{};
    float renderDistance = 0;
    PlayerID playerID{};  ///< The owner's connection; empty for all but players.

    EntityUniversalData& SetPos(Vector3 newPos);
    EntityUniversalData& SetRot(Vector3 newRot);
    EntityUniversalData& SetRotHor(float y);
    EntityUniversalData& SetRotVer(float x);
    EntityUniversalData& SetFloat(float value);
    EntityUniversalData& SetHealth(std::uint8_t value);
    EntityUniversalData& SetState(std::uint8_t newStateID);
    EntityUniversalData& SetAiming(std::uint8_t aimState);
    EntityUniversalData& SetRidingEntityNetworkID(std::uint16_t vehicleNetworkID);
    EntityUniversalData& SetRidingSetNum(std::uint8_t seatID);
    EntityUniversalData& MarkActionDirty();

    bool Has(UpdateType flag) const { return HasFlag(updateType, flag); }
    bool IsAiming() const;
    bool IsThirdPerson() const;
    /// A player, a bot, a zombie or an animal.
    bool IsCharacter() const;
    /// A character, a car or a container: whatever has a body that can be hurt.
    bool IsHumanoid() const;
    bool IsCar() const;
    bool IsContainer() const;
    bool IsLootBox() const;
    bool IsAirDrop() const;
    bool IsCampfire() const;
    /// Whether the kind's roll angle travels.
    bool IsFillRotation() const;
    /// Not filled yet.
    bool IsNull() const;
    std::string ToString() const;

    /// Writes the fields that `networkUpdateMask` names for a full update, else those that `updateType` names.
    void Serialize(Engine::ByteWriter& writer, bool isFullUpdate) const;
    void SerializeFields(Engine::ByteWriter& writer, UpdateType flags) const;
    void Deserialize(Engine::ByteReader& reader);
};

/// One action that an object has started.
struct ActionUniversalData {
    std::uint16_t networkID = 0;
    std::uint16_t actionID = 0;

    /// Only the action id travels; the record it follows says whose it is.
    void Deserialize(Engine::ByteReader& reader);
};

}  // namespace Torvane
