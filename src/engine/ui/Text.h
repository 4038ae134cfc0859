#pragma once

#include "engine/ui/Element.h"
#include "engine/ui/Theme.h"
#include "engine/ui/paint/TextLayout.h"

namespace Torvane::Engine {

/// Words in a rectangle. Without a style of its own it takes that of the control on its object, or else "body". A line
/// that is too long wraps if asked to, and otherwise shrinks a little and is cut with an ellipsis.
class Text final : public Element {
public:
    static void Describe(Fields<Text>& fields);

    /// For text of our own, with markup: <color=red>, <color=#rrggbb>, </color> and <br>.
    void SetText(std::string_view value);
    /// Shown exactly as it stands. For anything that a peer, a server or the player wrote.
    void SetLiteral(std::string_view value);
    /// Shows the term's translation and follows changes of language.
    void SetTerm(std::string_view value);
    /// What was set, or the term's translation.
    std::string_view GetText() const;
    bool IsLiteral() const { return literal; }
    /// Whether, as last laid out, it ends in an ellipsis or is taller than its rectangle.
    bool IsCut() const;
    /// Makes foreign text safe inside a text with markup.
    static std::string Escape(std::string_view value);

    void SetColor(Color value) { color.value = value; }
    Color GetColor() const { return color.value.value_or(GetStyle().ink); }
    void SetOutline(Color value) { outline.value = value; }

    float Measure(int axis, float width) override;
    Depth GetDepth() const override { return Depth::Content; }
    void Paint(Painter& painter, const Room& room) override;

private:
    void Assign(std::string_view value, bool asLiteral);
    const Style& GetStyle() const;
    /// Brings `layout` up to date with the text and the language.
    void Shape();
    void FitTo(float width);

    std::string text;
    std::string term;
    Themed<Style> style;
    ThemeColor color;
    ThemeColor outline;
    std::optional<float> size;
    std::optional<Align> align;
    Align verticalAlign = Align::Center;
    bool wrap = false;
    bool literal = false;

    TextLayout layout;
    std::string shapedText;  ///< What `layout` holds.
    Font shapedFont;
    std::u32string shapedCapitals;
    bool shaped = false;
    float naturalWidth = 0;
    float fittedWidth = INFINITY;
};

}  // namespace Torvane::Engine
