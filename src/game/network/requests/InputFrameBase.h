#pragma once

#include "game/core/Prelude.h"
#include "game/network/NetworkRoles.h"
#include "game/network/PlayerID.h"

#include <cstdint>

namespace Torvane {

/// The aim byte of input frames and state records: bit 0 aiming, bit 1 third-person view. Both may be set, which
/// has no name of its own.
enum class PlayerAimState : std::uint8_t { None = 0, Aiming = 1, ThirdPerson = 2 };

constexpr PlayerAimState operator|(PlayerAimState a, PlayerAimState b) {
    return static_cast<PlayerAimState>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

/// Whether the aim byte has that bit.
constexpr bool HasFlag(std::uint8_t aimState, PlayerAimState flag) {
    return (aimState & static_cast<std::uint8_t>(flag)) != 0;
}

/// What a player did during one player tick.
struct InputFrameBase {
    PlayerID playerID{};  ///< The sender, filled in by the server.
    std::uint32_t frameNumber = 0;
    bool skipFrame = false;  ///< The frame carries no input.
    float ver = 0;           ///< Forward, -1..1.
    float hor = 0;           ///< Right, -1..1.
    Vector2 rot{};           ///< Pitch and yaw in degrees.
    bool jump = false;
    std::uint8_t playerAimState = 0;
    bool sprint = false;
    bool crouch = false;
    std::uint16_t actionID = 0;
    std::uint8_t slotIndex = 0;
    float timestep = 0;  ///< The client's clock in seconds.

    bool IsNull() const;
    bool IsAiming() const { return HasFlag(playerAimState, PlayerAimState::Aiming); }
    bool IsThirdPerson() const { return HasFlag(playerAimState, PlayerAimState::ThirdPerson); }

    /// Clears movement and the action; looking, crouching and aiming stay.
    InputFrameBase& Reset();
    InputFrameBase& SetVer(float value);
    InputFrameBase& SetHot(float value);
    InputFrameBase& SetJump(bool value);
    InputFrameBase& SetSprint(bool value);
    InputFrameBase& SetAction(std::uint16_t value);

    /// The frame as the server will read it. Predicting with anything else drifts.
    [[nodiscard]] InputFrameBase AsReceived() const;

    void Serialize(Engine::ByteWriter& writer) const;
    /// Clamps the axes, so that no client outruns the others, and the pitch to straight up or down.
    void Deserialize(Engine::ByteReader& reader);
    /// Queues the frame for the sender's entity.
    void Handle(GameManager& gameManger, GameModeBase& gameModeBase) const;
};

}  // namespace Torvane
