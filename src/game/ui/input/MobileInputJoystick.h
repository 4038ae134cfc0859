#pragma once

#include "engine/ui/Element.h"
#include "game/core/Prelude.h"

namespace Torvane {

/// A knob that a finger pushes about its rectangle. x is to the right and y forward, in radii of the knob's travel.
class MobileInputJoystick final : public Engine::Element {
public:
    static void Describe(Fields<MobileInputJoystick>& fields);

    void OnDisable() override { Push({}); }

    /// At most of length 1, and zero in the dead zone.
    Vector2 Coordinate() const;
    /// Where the finger is, however far that may be.
    Vector2 CoordinateRaw() const { return PointPositionRaw; }

    bool OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent&) override { Push({}); }
    bool OnBeginDrag(const Engine::PointerEvent&) override { return true; }
    void OnDrag(const Engine::PointerEvent& event) override;

private:
    /// In canvas units.
    Vector2 Travel() const;
    void Push(Vector2 raw);

    Ref<Engine::RectTransform> Knob;
    float offset = 1;  ///< Exaggerates the knob's movement.
    float deadZone = 0.1f;
    Vector2 PointPositionRaw{};
};

}  // namespace Torvane
