#pragma once

#include "engine/ui/Element.h"
#include "game/core/Prelude.h"

namespace Torvane {
namespace Engine {
class Image;
}

class MobileInput;

/// An on-screen button that stands for a named one. In the layout editor it is dragged instead of pressed.
class InputButton final : public Engine::Element {
public:
    static void Describe(Fields<InputButton>& fields);

    void Awake() override;
    void Start() override;
    void OnDisable() override { SetPressed(false); }

    bool GetButton() const { return isPressed; }
    /// True once for each press, and only while the finger is still down.
    bool GetButtonDown() { return isPressed && !std::exchange(isExecuted, true); }
    const std::string& GetButtonName() const { return buttonName; }

    // Its place and size in the preferences.
    void LoadButton();
    void SaveButton() const;
    void ResetButton() const;

    void SetColor(Color color);
    /// Grows or shrinks it by `step`, unless it is already past the limit that way.
    void UpScale(float step);

    bool OnPointerDown(const Engine::PointerEvent&) override;
    void OnPointerUp(const Engine::PointerEvent&) override { SetPressed(false); }
    bool OnBeginDrag(const Engine::PointerEvent&) override { return IsEdited(); }
    void OnDrag(const Engine::PointerEvent& event) override;

private:
    bool IsEdited() const;
    void SetPressed(bool pressed);
    std::string StorageName() const { return Name() + "_" + buttonName; }

    std::string buttonName;
    bool changeColor = true;
    Vector2 factoryPosition{};  ///< From its anchor, in canvas units.
    Vector2 factoryScale{1, 1};
    float minScale = 0.6f;
    std::vector<Ref<Engine::Component>> componentsToDisable;  ///< In the editor.

    std::vector<Ref<Engine::Image>> images;
    Color colorDefault;
    bool isPressed = false;
    bool isExecuted = false;
};

}  // namespace Torvane
