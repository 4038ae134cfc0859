#pragma once

#include "engine/ui/Control.h"

namespace Torvane::Engine {

class Toggle final : public Control {
public:
    enum class Look {
        Switch,  ///< A sliding switch after the label.
        Check,   ///< A box before the label.
        Card,    ///< The whole rectangle, framed and ticked while on.
    };

    static void Describe(Fields<Toggle>& fields);

    Toggle() : Control("toggle") {}

    bool IsOn() const { return on; }
    void SetOn(bool value) { on = value; }

    Insets Padding() override;
    void Paint(Painter& painter, const Room& room) override;

    Event<bool> OnValueChanged;

private:
    void Activate() override;
    void PaintSwitch(Painter& painter, Area area) const;
    void PaintCheck(Painter& painter, Area area) const;

    Look look = Look::Switch;
    bool on = false;
};

EnumNames<Toggle::Look> NamesOf(Toggle::Look);

}  // namespace Torvane::Engine
