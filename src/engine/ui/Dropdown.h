#pragma once

#include "engine/ui/Control.h"

namespace Torvane::Engine {

class Text;

/// One choice from a list, shown by the Text on its object. A click opens "UI/Widgets/Dropdown List" below it, with a
/// button named after each option.
class Dropdown final : public Control {
public:
    static void Describe(Fields<Dropdown>& fields);

    Dropdown() : Control("dropdown") {}

    /// Replaces the authored options, which show as they are written, with localisation terms: each shows its
    /// translation and follows changes of language. The buttons of the list are named after the terms, whatever the
    /// language.
    void SetOptionTerms(std::vector<std::string> terms);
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

    void Label(Text& text, const std::string& option) const;

    std::vector<std::string> options;
    bool optionsAreTerms = false;
    int value = 0;
    Ref<GameObject> list;
};

}  // namespace Torvane::Engine
