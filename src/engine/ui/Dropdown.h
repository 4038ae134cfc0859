#pragma once

#include "engine/ui/Control.h"

namespace Torvane::Engine {

/// One choice from a list, shown by the Text on its object. A click opens "UI/Widgets/Dropdown List" below it, with a
/// button named after each option.
class Dropdown final : public Control {
public:
    static void Describe(Fields<Dropdown>& fields);

    Dropdown() : Control("dropdown") {}

    void SetOptions(std::vector<std::string> names);
    int GetValue() const { return value; }
    /// Clamped to the options.
    void SetValue(int index);

    void Start() override { SetValue(value); }
    void OnDisable() override { Destroy(list); }
    Insets Padding() override;
    void Paint(Painter& painter, const Room& room) override;

    Event<int> OnValueChanged;

private:
    void Activate() override;
    void PlaceList(RectTransform& panel) const;
    void Choose(int index);

    std::vector<std::string> options;
    int value = 0;
    Ref<GameObject> list;
};

}  // namespace Torvane::Engine
