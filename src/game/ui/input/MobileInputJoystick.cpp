/*
 * Turns a finger's place on the pad into a direction: presses and drags go through OnDrag to Push,
 * which stores the raw offset and moves the knob, and Coordinate applies the dead zone and the
 * limit when read.
 */
#include "game/ui/input/MobileInputJoystick.h"

namespace Torvane {
namespace {

/// The screen counts y downwards.
constexpr Vector2 kFlipY{1, -1};

// (3, 4) has length 5 and becomes (0.6, 0.8); shorter vectors than 1 are divided by 1 and stay as
// they are.
Vector2 AtMostUnit(Vector2 v) { return v / std::max(Length(v), 1.0f); }

}  // namespace

void MobileInputJoystick::Describe(Fields<MobileInputJoystick>& fields) {
    fields("Knob", &MobileInputJoystick::Knob);
    fields("offset", &MobileInputJoystick::offset);
    fields("deadZone", &MobileInputJoystick::deadZone);
}

Vector2 MobileInputJoystick::Coordinate() const {
    return Length(PointPositionRaw) < deadZone ? Vector2() : AtMostUnit(PointPositionRaw);
}

bool MobileInputJoystick::OnPointerDown(const Engine::PointerEvent& event) {
    OnDrag(event);
    return true;
}

void MobileInputJoystick::OnDrag(const Engine::PointerEvent& event) {
    // With a pad of 200 and a knob of 80 the travel is 60, so a finger 90 right of the middle
    // gives x = 1.5.
    Push((GetRect().ToLocal(event.position) - GetRect().Size() / 2.0f) / Travel() * kFlipY);
}

// At least 1, so a knob as large as its pad does not cause a division by zero.
Vector2 MobileInputJoystick::Travel() const { return glm::max((GetRect().Size() - Knob->Size()) / 2.0f, 1.0f); }

void MobileInputJoystick::Push(Vector2 raw) {
    PointPositionRaw = raw;
    if (Knob) Knob->offset = AtMostUnit(raw) * kFlipY * Travel() * offset;
}

}  // namespace Torvane
