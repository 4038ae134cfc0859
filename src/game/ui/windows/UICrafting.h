#pragma once

#include "game/ui/windows/UIOrderWindow.h"

namespace Torvane {

/// Lists every recipe. Only the server decides whether the player has what one takes.
class UICrafting final : public UIOrderWindow {
public:
    /// Lists the recipes again.
    void OnOpen();

private:
    void SetUp() override { OnOpen(); }
};

}  // namespace Torvane
