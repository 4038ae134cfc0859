#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

/// The on-screen controls of a touch device: named buttons, a joystick, and dragging to look.
class MobileInput final : public Engine::Component {
public:
    static constexpr std::uint8_t kNoSlot = 255;

    /// The layer that the match is played with. Empty unless the platform is mobile; never the layout editor's.
    static Ref<MobileInput> GetInstance() { return Engine::Singleton<MobileInput>(); }

    bool GetButton(std::string_view buttonName) const;
    /// True for the first caller during a press.
    bool GetButtonDown(std::string_view buttonName);
    /// The joystick's direction, at most of length 1.
    float GetMoveVer() const;
    float GetMoveHor() const;
    /// The finger's offset in radii of the joystick, which may pass 1.
    float GetMoveVerRaw() const;

    /// Shows the use button under that label, or hides it.
    void UpdateInteract(bool has, std::string_view text);

    /// Makes this layer the layout editor. Set by whoever creates it, before it starts.
    bool EditMode = false;

    /// Degrees looked since the camera rig last took them.
    float localRotVer = 0;
    float localRotHor = 0;

    /// The inventory slot of the quick item of each kind, or kNoSlot.
    std::uint8_t healSlotIndex = 0;
    std::uint8_t grenadeSlotIndex = 0;
    std::uint8_t foodSlotIndex = 0;
    std::uint8_t waterSlotIndex = 0;
};

}  // namespace Torvane
