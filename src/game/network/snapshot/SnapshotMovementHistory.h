#pragma once

#include "game/network/requests/InputFrameBase.h"

namespace Torvane {

/// A player's movement state after one input frame, together with that frame. The server sends its newest to the
/// owner, who compares it with the one it predicted.
struct SnapshotMovementHistory {
    std::uint16_t networkID = 0;  ///< Not sent.
    std::uint32_t frameNumber = 0;
    Vector3 pos{};
    Vector3 speed{};
    Vector3 angularVelocity{};  ///< Not sent.
    Vector2 rot{};
    bool isGrounded = false;
    bool isLastFrameWasJump = false;
    std::int32_t stamina = 0;
    bool skipFrame = false;
    float ver = 0;
    float hor = 0;
    Vector2 inputRot{};
    bool jump = false;
    std::uint8_t playerAimState = 0;
    bool sprint = false;
    bool crouch = false;
    std::uint16_t actionID = 0;
    std::uint8_t slotIndex = 0;

    /// The frame that led here, for a replay.
    InputFrameBase GetInputFrame() const;
    Vector3 GetPos() const { return pos; }
    Vector3 GetSpeed() const { return speed; }
    Vector3 GetAngularVelocity() const { return angularVelocity; }
    std::int32_t GetStamina() const { return stamina; }
    bool GetGrounded() const { return isGrounded; }
    bool GetIsLastFrameWasJump() const { return isLastFrameWasJump; }
    float GetHistoryDistance(const SnapshotMovementHistory& i2) const;
    /// Everything but `networkID` is zero.
    bool IsNull() const;

    void Serialize(Engine::ByteWriter& writer) const;
    void Deserialize(Engine::ByteReader& reader);
};

}  // namespace Torvane
