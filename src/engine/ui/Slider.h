#pragma once

#include "engine/ui/Control.h"

namespace Torvane::Engine {

/// A value in a range: a slider with a handle, or a plain bar that only shows it.
class Slider final : public Control {
public:
    static void Describe(Fields<Slider>& fields);

    Slider() : Control("slider") {}

    float GetValue() const { return value; }
    /// Clamped to the range.
    void SetValue(float newValue);
    float GetMin() const { return min; }
    void SetRange(float newMin, float newMax);

    void Paint(Painter& painter, const Room& room) override;
    bool CatchesPointer() const override { return handle; }
    bool OnPointerDown(const PointerEvent& event) override;
    bool OnBeginDrag(const PointerEvent&) override { return IsInteractable(); }
    void OnDrag(const PointerEvent& event) override;

    Event<float> OnValueChanged;

private:
    float value = 0;
    float min = 0;
    float max = 1;
    float step = 0;  ///< The pointer picks multiples of this; 0 for any value.
    bool handle = true;
};

}  // namespace Torvane::Engine
