#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/paint/TextLayout.h"

namespace Torvane::Engine {

enum class Key : std::uint8_t;

/// One line of editable text, never read as markup. While it has the focus it swallows the keyboard.
class InputField final : public Control {
public:
    static void Describe(Fields<InputField>& fields);

    InputField() : Control("field") {}

    const std::string& GetText() const { return text; }
    /// Puts the caret at the end.
    void SetText(std::string_view value);

    bool IsFocused() const;
    void Focus();
    /// Gives up the focus and raises OnEndEdit. Enter, a click elsewhere and hiding do so; Escape first restores the
    /// text that it had when it got the focus.
    void EndEdit();
    /// Inserts at the caret, as far as the length allows.
    void Type(std::string_view typed);
    void Press(Key key, bool control = false);

    void OnDisable() override { EndEdit(); }
    void Paint(Painter& painter, const Room& room) override;
    bool OnPointerDown(const PointerEvent& event) override;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    Event<> OnSubmit;  ///< After OnEndEdit, if Enter ended it.

private:
    /// Replaces the bytes `from` up to `to` and leaves the caret after the replacement.
    void Replace(std::size_t from, std::size_t to, std::string_view with);
    std::size_t Neighbour(int direction) const;
    void MoveCaret(std::size_t place);
    float CaretX() const;

    std::string text;
    std::string placeholder;  ///< A term, shown while the text is empty.
    int maxBytes = 128;

    std::string textAtFocus;
    std::size_t caret = 0;  ///< In bytes.
    bool allSelected = false;
    double lastEditTime = 0;
    float scroll = 0;
    TextLayout layout;
};

}  // namespace Torvane::Engine
