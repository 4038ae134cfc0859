/*
 * Turns a string into positioned glyphs and lines. Set reads characters and markup, measures them
 * and leaves one line for each line break in the text. Wrap and Fit then adapt that result to a
 * width. Lines refer to the glyphs by index, so they are rebuilt whenever the advances change.
 */
#include "engine/ui/paint/TextLayout.h"

#include <utf8/unchecked.h>

#include "engine/base/Strings.h"
#include "engine/ui/paint/FontLibrary.h"

namespace Torvane::Engine {
namespace {

constexpr float kLineHeight = 1.25f;
constexpr float kSmallestFit = 0.75f;
constexpr float kTolerance = 0.01f;  ///< So that a text always fits the width that was measured for it.
constexpr char32_t kEllipsis = U'…';
constexpr std::string_view kColorTag = "<color=";

constexpr std::pair<std::string_view, Color> kNamedColors[]{
    {"red", {1, 0.3f, 0.27f, 1}},     {"green", {0.4f, 0.85f, 0.4f, 1}}, {"blue", {0.25f, 0.6f, 1, 1}},
    {"yellow", {1, 0.87f, 0.25f, 1}}, {"orange", {1, 0.6f, 0.15f, 1}},   {"white", kWhite},
};

std::optional<Color> ParseColor(std::string_view text) {
    for (const auto& [name, color] : kNamedColors) {
        if (name == text) return color;
    }
    return Color::Parse(text);
}

/// Covers the Latin and Cyrillic letters of the game's languages.
char32_t ToCapital(char32_t c, std::u32string_view exceptions) {
    // Pairs of a small letter and its capital, which win over the general rules below. With the
    // pair "iİ", i becomes İ instead of I.
    for (std::size_t i = 0; i + 1 < exceptions.size(); i += 2) {
        if (exceptions[i] == c) return exceptions[i + 1];
    }
    // In these ranges a capital lies 32 below its small letter. The division sign sits among the
    // Latin ones and has no capital.
    if ((c >= U'a' && c <= U'z') || (c >= U'à' && c <= U'þ' && c != U'÷') || (c >= U'а' && c <= U'я')) return c - 32;
    if (c == U'ğ' || c == U'ş' || c == U'œ') return c - 1;
    return c == U'ё' ? U'Ё' : c == U'ı' ? U'I' : c;
}

// Chinese and full-width characters are written without spaces, so a line may break after any of
// them.
bool AllowsBreakAfter(char32_t c) { return c == U' ' || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }

/// Blanks and Chinese stops never start a line; they hang over the end of the one before.
bool Hangs(char32_t c) { return std::u32string_view(U" 。，、！？：；").find(c) != std::u32string_view::npos; }

bool Consume(std::string_view& text, std::string_view start) {
    if (!text.starts_with(start)) return false;
    text.remove_prefix(start.size());
    return true;
}

/// Takes a colour tag off the front of `text`, if there is one, and applies it to the stack of open colours.
bool ConsumeColorTag(std::string_view& text, std::vector<Color>& colors) {
    // A closing tag without an open colour is still swallowed.
    if (Consume(text, "</color>")) {
        if (!colors.empty()) colors.pop_back();
        return true;
    }
    const std::size_t end = text.starts_with(kColorTag) ? text.find('>') : text.npos;
    // A tag without an end or with an unknown colour is left in place and shown as text.
    if (end == text.npos) return false;
    const auto color = ParseColor(text.substr(kColorTag.size(), end - kColorTag.size()));
    if (!color) return false;
    colors.push_back(*color);
    text.remove_prefix(end + 1);
    return true;
}

// Needs text that is not empty and is valid UTF-8, because the decoder checks neither; Set sees to
// the second. In markup "<<" stands for "<", so "<<color=red>" shows the tag itself. Control
// characters other than a line break become spaces.
char32_t ConsumeCharacter(std::string_view& text, bool markup) {
    if (markup && Consume(text, "<br>")) return U'\n';
    if (markup && Consume(text, "<<")) return U'<';
    auto next = text.begin();
    const char32_t character = utf8::unchecked::next(next);
    text = {next, text.end()};
    return character < U' ' && character != U'\n' ? U' ' : character;
}

}  // namespace

void TextLayout::Set(FontLibrary& fonts, std::string_view text, const Font& newFont, bool markup,
                     std::u32string_view capitals) {
    // Comes first, because Read looks at the font's capitals and Measure at its size.
    font = newFont;
    cut = false;
    Read(Strings::ValidUtf8(text), markup, capitals);
    Measure(fonts);
}

void TextLayout::Read(std::string_view text, bool markup, std::u32string_view capitals) {
    glyphs.clear();
    std::vector<Color> colors;
    while (!text.empty()) {
        if (markup && ConsumeColorTag(text, colors)) continue;
        const char32_t character = ConsumeCharacter(text, markup);
        Glyph& glyph = glyphs.emplace_back();
        glyph.character = font.capitals ? ToCapital(character, capitals) : character;
        if (!colors.empty()) glyph.color = colors.back();
    }
}

void TextLayout::Measure(FontLibrary& fonts) {
    for (Glyph& glyph : glyphs) {
        if (glyph.character == U'\n') continue;
        // Advance and tracking are both in ems: (0.5 + 0.02) * 20 gives 10.4.
        glyph.advance = (fonts.Advance(font.face, glyph.character) + font.tracking) * font.size;
    }
    // Undoes any earlier wrapping, so a caller that wants a width must wrap again.
    Wrap(INFINITY);
}

void TextLayout::Wrap(float width) {
    lines.clear();
    std::size_t first = 0;
    std::size_t lastBreak = 0;
    float used = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        used += glyph.advance;
        // Needs at least one glyph on the line, so that even a tiny width moves forward.
        const bool overflows = used > width + kTolerance && i > first && !Hangs(glyph.character);
        if (glyph.character == U'\n') {
            AddLine(first, i);
            first = i + 1;
            used = 0;
        } else if (overflows) {
            // Breaks at the last allowed place, or inside the word if the line has none. With
            // glyphs 10 wide and a width of 50, "abc defg" overflows at e, and the line ends
            // before the space.
            const std::size_t end = lastBreak > first ? lastBreak : i;
            AddLine(first, glyphs[end - 1].character == U' ' ? end - 1 : end);
            first = end;
            // The loop's own step then resumes at the first glyph of the new line, so glyphs moved
            // down are measured again.
            i = end - 1;
            used = 0;
        } else if (AllowsBreakAfter(glyph.character)) {
            lastBreak = i + 1;
        }
    }
    // Runs for empty text as well, so there is always at least one line.
    AddLine(first, glyphs.size());
}

void TextLayout::AddLine(std::size_t first, std::size_t end) {
    float x = 0;
    for (std::size_t i = first; i < end; ++i) {
        glyphs[i].x = x;
        x += glyphs[i].advance;
    }
    lines.push_back({first, end, x});
}

void TextLayout::Fit(FontLibrary& fonts, float width) {
    if (Size().x <= width + kTolerance) return;
    // Shrinks to no less than three quarters: a text 100 wide fits 80 at 0.8, while for 50 it
    // stops at 75 and is cut.
    font.size *= std::max(kSmallestFit, width / Size().x);
    Measure(fonts);
    const float ellipsis = fonts.Advance(font.face, kEllipsis) * font.size;
    for (Line& line : lines) {
        if (line.width <= width + kTolerance) continue;
        while (line.end > line.first + 1 && glyphs[line.end - 1].x + ellipsis > width) --line.end;
        if (line.end == line.first) continue;
        // The loop above drops glyphs until the ellipsis fits in place of the last one kept. With
        // glyphs 7.5 wide, an ellipsis of 10 and a width of 50, the sixth glyph, at 37.5, is
        // replaced. The old character is lost until the next Set.
        glyphs[line.end - 1].character = kEllipsis;
        cut = true;
        line.width = glyphs[line.end - 1].x + ellipsis;
    }
}

float TextLayout::LineHeight() const { return font.size * kLineHeight; }

Vector2 TextLayout::Size() const {
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    return {width, static_cast<float>(lines.size()) * LineHeight()};
}

}  // namespace Torvane::Engine
