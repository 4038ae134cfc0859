#pragma once

#include "engine/ui/Control.h"

namespace Torvane::Engine {

class Button final : public Control {
public:
    static void Describe(Fields<Button>& fields);

    Button() : Control("button") {}

    Insets Padding() override;
    void Paint(Painter& painter, const Room& room) override;

    Event<> OnClicked;

private:
    void Activate() override { OnClicked.Invoke(); }

    Themed<Icon> icon;  ///< Before the label, or in the middle when there is none.
};

}  // namespace Torvane::Engine
