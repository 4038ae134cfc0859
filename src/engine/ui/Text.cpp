/*
 * Keeps a laid-out copy of its text and redoes it only when something it depends on has changed.
 * The setters just store a text or a term. Measure on axis 0 then shapes the text and reports its
 * natural width, and on the other axis fits that layout to a width and reports the height. This
 * order matters, since FitTo works on what Shape left behind, and Paint draws the layout as it
 * stands.
 */
#include "engine/ui/Text.h"

#include <utf8/unchecked.h>

#include "engine/content/Localisation.h"
#include "engine/ui/Control.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {
namespace {

/// The letters that the current language capitalises in its own way, in pairs of small and capital.
std::u32string CapitalsOfLanguage() {
    // A language without this entry gives an empty string, the same that Shape uses for text
    // without capitals.
    const std::string* pairs = Localisation::Current().Find("LETTER_CAPITALS");
    std::u32string letters;
    if (pairs) utf8::unchecked::utf8to32(pairs->begin(), pairs->end(), std::back_inserter(letters));
    return letters;
}

}  // namespace

void Text::Describe(Fields<Text>& fields) {
    fields("text", &Text::text);
    fields("term", &Text::term);
    fields("style", &Text::style);
    fields("color", &Text::color);
    fields("outline", &Text::outline);
    fields("size", &Text::size);
    fields("align", &Text::align);
    fields("verticalAlign", &Text::verticalAlign);
    fields("wrap", &Text::wrap);
}

void Text::SetText(std::string_view value) { Assign(value, false); }

void Text::SetLiteral(std::string_view value) { Assign(value, true); }

void Text::SetTerm(std::string_view value) {
    // Assign clears the term, so the new one has to be stored after it.
    Assign({}, false);
    term = value;
}

void Text::Assign(std::string_view value, bool asLiteral) {
    // Shape does not compare the flag, and the same characters can lay out differently with
    // markup, so the change is marked here.
    if (literal != asLiteral) shaped = false;
    text = value;
    literal = asLiteral;
    term.clear();
}

std::string_view Text::GetText() const {
    if (term.empty()) return text;
    const std::string* translation = Localisation::Current().Find(term);
    // A term without a translation is shown as itself.
    return translation ? *translation : term;
}

bool Text::IsCut() const {
    // Height counts only from two lines on, so a single line taller than its rectangle is not
    // reported for that. Rounding up forgives a fraction of a unit.
    return layout.IsCut() || (layout.Lines().size() > 1 && layout.Size().y > std::ceil(GetRect().Size().y));
}

std::string Text::Escape(std::string_view value) { return Strings::Replace(value, "<", "<<"); }

const Style& Text::GetStyle() const {
    if (style.value) return *style.value;
    const Ref<Control> control = GetComponent<Control>();
    return control ? control->GetStyle() : Theme::Current().GetStyle("body");
}

void Text::Shape() {
    Font font = GetStyle().font;
    font.size = size.value_or(font.size);
    // Only a translation is in the current language; a name or an item keeps its own letters.
    std::u32string capitals = font.capitals && !term.empty() ? CapitalsOfLanguage() : std::u32string();
    // Compares the resolved text, so a change of language shows up here as a different
    // translation.
    if (shaped && font == shapedFont && GetText() == shapedText && capitals == shapedCapitals) return;
    shapedText = GetText();
    shapedFont = font;
    shapedCapitals = std::move(capitals);
    shaped = true;
    layout.Set(UISystem::Current().Fonts(), shapedText, font, !literal, shapedCapitals);
    naturalWidth = layout.Size().x;
    // INFINITY marks a layout at its natural width, not yet fitted to a narrower one.
    fittedWidth = INFINITY;
}

void Text::FitTo(float width) {
    // All widths with room for the whole text count as one: at a natural width of 120, going from
    // 150 to 200 does no work.
    if (width >= naturalWidth) width = INFINITY;
    if (width == fittedWidth) return;
    FontLibrary& fonts = UISystem::Current().Fonts();
    // A layout that was fitted to one width is set afresh before it is fitted to another.
    if (fittedWidth != INFINITY) layout.Set(fonts, shapedText, shapedFont, !literal, shapedCapitals);
    wrap ? layout.Wrap(width) : layout.Fit(fonts, width);
    fittedWidth = width;
}

float Text::Measure(int axis, float width) {
    if (axis == 0) {
        Shape();
        return naturalWidth;
    }
    FitTo(width);
    return shapedText.empty() ? 0 : layout.Size().y;
}

void Text::Paint(Painter& painter, const Room& room) {
    const Style& look = GetStyle();
    painter.Words(room.inner, layout, align.value_or(look.align), verticalAlign, GetColor(),
                  outline.value.value_or(look.outline));
}

}  // namespace Torvane::Engine
