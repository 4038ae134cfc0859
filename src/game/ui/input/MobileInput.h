#pragma once

#include "game/core/Prelude.h"

namespace Torvane {
namespace Engine {
struct Touch;
}

class InputButton;
class MobileButtons;
class MobileInputJoystick;

/// The on-screen controls of a touch device: named buttons, a joystick, and dragging to look. With `EditMode` the same
/// layer is the editor in which the player moves and sizes them.
class MobileInput final : public Engine::Component {
public:
    static constexpr std::uint8_t kNoSlot = 255;

    /// The layer that the match is played with. Empty unless the platform is mobile; never the layout editor's.
    static Ref<MobileInput> GetInstance() { return Engine::Singleton<MobileInput>(); }

    void Start() override;
    void Update() override;

    bool GetButton(std::string_view buttonName) const;
    /// True for the first caller during a press.
    bool GetButtonDown(std::string_view buttonName);
    /// The joystick's direction, at most of length 1.
    float GetMoveVer() const { return Stick(false).y; }
    float GetMoveHor() const { return Stick(false).x; }
    /// The finger's offset in radii of the joystick, which may pass 1.
    float GetMoveVerRaw() const { return Stick(true).y; }
    float GetMoveHorRaw() const { return Stick(true).x; }

    /// These take what has been looked since the last call.
    float GetCameraHor() { return std::exchange(localRotHor, 0.0f); }
    float GetCameraVer() { return std::exchange(localRotVer, 0.0f); }
    void AddHorizontal(float degrees) { localRotHor += degrees; }
    void AddVertical(float degrees) { localRotVer += degrees; }

    /// Shows or hides the use button, labelled with what is in reach.
    void UpdateInteract(bool has, std::string_view text);
    void LoadButtons();
    /// Has every layer of the scene show the stored layout.
    void UpdateAll();

    bool EditMode = false;  ///< Set it before the layer starts.
    Ref<InputButton> LastEditedButton;

    /// Degrees looked since the camera rig last took them.
    float localRotVer = 0;
    float localRotHor = 0;

    /// The inventory slot of the quick item of each kind, or kNoSlot.
    std::uint8_t healSlotIndex = kNoSlot;
    std::uint8_t grenadeSlotIndex = kNoSlot;
    std::uint8_t foodSlotIndex = kNoSlot;
    std::uint8_t waterSlotIndex = kNoSlot;

private:
    Vector2 Stick(bool raw) const;
    /// Pixels that the fingers which may look have moved, y up.
    Vector2 DraggedToLook() const;

    void StartEditor();
    void SaveLayout();
    void AskToResetLayout();
    /// Writes the stored layout to the disk and to the backend, whose copy replaces it whenever the main menu opens.
    void KeepLayout();

    std::vector<Ref<InputButton>> inputButtons;
    Ref<MobileInputJoystick> mobileInputJoystick;
    Ref<MobileButtons> shownButtons;
};

}  // namespace Torvane
