#pragma once

#include "game/ui/UIScreen.h"

namespace Torvane {

/// The coin packs of the platform's store.
class UIRecharge final : public UIScreen {
public:
    static void Describe(Fields<UIRecharge>& fields);

private:
    void SetUp() override;

    Ref<Transform> spawn;
};

}  // namespace Torvane
