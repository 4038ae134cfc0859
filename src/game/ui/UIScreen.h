#pragma once

#include "game/ui/Widgets.h"

namespace Torvane {

/// A window on a modal canvas. Its close button closes it, and so does the input button "Cancel" while it is in front.
class UIScreen : public Engine::Component {
public:
    static void Describe(Fields<UIScreen>& fields);

    void Awake() final;
    virtual void OnClickClose() { Destroy(GetGameObject()); }

protected:
    /// The place to find widgets and subscribe to them.
    virtual void SetUp() {}
    /// The input button "Submit", while it is in front.
    virtual void OnSubmit() {}

private:
    Ref<Engine::Button> buttonClose;
};

/// A window that has the pointer while it is shown: in a match the player stops looking and shooting until the last
/// such window is gone.
class UIPointerWindow : public UIScreen {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Torvane
