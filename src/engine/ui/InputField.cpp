/*
 * Keeps one line of UTF-8 text with a caret counted in bytes and a selection of all or nothing,
 * and draws it scrolled so that the caret stays in view. Typing, pasting and deleting go through
 * Replace, which raises OnValueChanged; SetText does not raise it. Paint and OnPointerDown fill
 * the same layout, which CaretX reads, so it must be set for the current text first.
 */
#include "engine/ui/InputField.h"

#include "engine/content/Localisation.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {
namespace {

constexpr float kCaretWidth = 1.5f;
constexpr double kBlinkSeconds = 1;
constexpr float kSelectionOpacity = 0.35f;

// A UTF-8 continuation byte has 10 as its top bits. Of the two bytes C3 A9 of one character, C3
// gives C0 and counts, while A9 gives 80 and does not.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::string OneLine(std::string_view text) {
    std::string line = Strings::ValidUtf8(text);
    // Drops line breaks and tabs, so that "a\nb" becomes "ab". Without the cast, a signed char
    // would make bytes from 0x80 up negative and erase them too.
    std::erase_if(line, [](char byte) { return static_cast<unsigned char>(byte) < ' '; });
    return line;
}

}  // namespace

void InputField::Describe(Fields<InputField>& fields) {
    fields.Inherit<Control>();
    fields("text", &InputField::text);
    fields("placeholder", &InputField::placeholder);
    fields("maxBytes", &InputField::maxBytes);
}

void InputField::SetText(std::string_view value) {
    if (value == text) return;
    text = OneLine(value);
    caret = text.size();
    allSelected = false;
}

bool InputField::IsFocused() const { return UISystem::Current().Focused() == this; }

void InputField::Focus() {
    if (IsFocused() || !IsInteractable()) return;
    UISystem::Current().SetFocus(*this);
    textAtFocus = text;
    caret = text.size();
    lastEditTime = Time::Real();
}

void InputField::EndEdit() {
    if (!IsFocused()) return;
    UISystem::Current().ReleaseFocus();
    allSelected = false;
    OnEndEdit.Invoke(std::string(text));
}

void InputField::Type(std::string_view typed) {
    const std::size_t kept = allSelected ? 0 : text.size();
    const std::size_t limit = maxBytes;
    const std::string line = OneLine(typed);
    // The inner min keeps the unsigned subtraction from wrapping when the text is already over the
    // limit. With 126 bytes kept of 128, 2 are left; a selected text counts as 0, since Replace
    // removes it.
    Replace(caret, caret, Strings::CutUtf8(line, limit - std::min(kept, limit)));
}

void InputField::Replace(std::size_t from, std::size_t to, std::string_view with) {
    // A selection overrides the range asked for, so Backspace or a typed letter replaces the whole
    // text.
    if (std::exchange(allSelected, false)) std::tie(from, to) = std::pair(0, text.size());
    if (from == to && with.empty()) return;
    text.replace(from, to - from, with);
    caret = from + with.size();
    lastEditTime = Time::Real();
    OnValueChanged.Invoke(std::string(text));
}

std::size_t InputField::Neighbour(int direction) const {
    std::size_t place = caret;
    while (direction < 0 ? place > 0 : place < text.size()) {
        // Adding -1 to the unsigned place wraps round to one less. At text.size() the terminating
        // zero is read, which counts as a start and ends the step.
        place += direction;
        if (StartsCharacter(text[place])) break;
    }
    return place;
}

void InputField::MoveCaret(std::size_t place) {
    caret = place;
    allSelected = false;
    lastEditTime = Time::Real();
}

void InputField::Press(Key key, bool control) {
    if (control && key == Key::A) allSelected = true;
    if (control && key == Key::V) Type(Input::Current().Clipboard());
    switch (key) {
        case Key::Left: return MoveCaret(Neighbour(-1));
        case Key::Right: return MoveCaret(Neighbour(1));
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(text.size());
        case Key::Backspace: return Replace(Neighbour(-1), caret, {});
        case Key::Delete: return Replace(caret, Neighbour(1), {});
        case Key::Escape:
            if (text != textAtFocus) Replace(0, text.size(), textAtFocus);
            return EndEdit();
        case Key::Enter:
        case Key::KeypadEnter: EndEdit(); return OnSubmit.Invoke();
        default: return;
    }
}

bool InputField::OnPointerDown(const PointerEvent& event) {
    const bool wasFocused = IsFocused();
    Focus();
    if (!wasFocused) return true;
    const float x = GetRect().ToLocal(event.position).x - GetStyle().padding.before.x + scroll;
    layout.Set(UISystem::Current().Fonts(), text, GetStyle().font, false);
    MoveCaret(0);
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        // Relies on one glyph per character: each glyph whose middle lies left of the click moves
        // the caret on by one. With a first glyph 10 wide, a click at 6 lands after it and one at
        // 4 before it.
        if (glyph.x + glyph.advance / 2 < x) caret = Neighbour(1);
    }
    return true;
}

float InputField::CaretX() const {
    const std::size_t index = std::ranges::count_if(std::string_view(text).substr(0, caret), StartsCharacter);
    return index < layout.Glyphs().size() ? layout.Glyphs()[index].x : layout.Size().x;
}

void InputField::Paint(Painter& painter, const Room& room) {
    const Style& style = GetStyle();
    FontLibrary& fonts = UISystem::Current().Fonts();
    const float width = SizeOf(room.inner).x - kCaretWidth;
    PaintBox(painter, room.outer, IsFocused());
    painter.Clip({{room.inner.min.x, room.outer.min.y}, {room.inner.max.x, room.outer.max.y}});
    if (text.empty() && !placeholder.empty()) {
        layout.Set(fonts, Translate(placeholder), style.font, false);
        layout.Fit(fonts, width);
        painter.Words(room.inner, layout, Align::Start, Align::Center, Theme::Current().GetColor("faint"));
    }

    layout.Set(fonts, text, style.font, false);
    // Scrolls just enough to show the caret. In a width of 100, a text of 250 with the caret at
    // its end scrolls to 150; a caret moved to 40 brings that down to 40. The inner min pulls the
    // text back once it has become shorter.
    scroll =
        IsFocused() ? Clamp(std::min(scroll, std::max(0.0f, layout.Size().x - width)), CaretX() - width, CaretX()) : 0;
    const Vector2 start{room.inner.min.x - scroll, CenterOf(room.inner).y - layout.LineHeight() / 2};
    const Area line{start, start + layout.Size()};
    if (allSelected) painter.Fill(line, style.accent.WithAlpha(kSelectionOpacity));
    painter.Words(line, layout, Align::Start, Align::Center, style.ink);
    if (IsFocused() && std::fmod(Time::Real() - lastEditTime, kBlinkSeconds) < kBlinkSeconds / 2) {
        const float x = start.x + CaretX();
        painter.Fill({{x, line.min.y}, {x + kCaretWidth, line.max.y}}, style.accent);
    }
}

}  // namespace Torvane::Engine
