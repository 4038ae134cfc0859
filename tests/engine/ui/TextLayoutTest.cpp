/*
 * Checks how a string becomes lines of glyphs: markup, colours, wrapping, fitting and capitals.
 * Each test fills the one shared layout with Set(), may then change it with Wrap() or Fit(), and
 * reads it back through Shown(), Glyphs() or Size().
 */
#include "engine/ui/paint/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/paint/FontLibrary.h"

namespace Torvane::Engine {
namespace {

class TextLayoutTest : public testing::Test {
protected:
    /// The lines, joined by "|".
    std::u32string Shown() const {
        std::u32string shown;
        for (const TextLayout::Line& line : layout.Lines()) {
            if (&line != layout.Lines().data()) shown += U'|';
            // A line is a half-open range of indices into the glyphs of the whole layout.
            for (std::size_t i = line.first; i < line.end; ++i) shown += layout.Glyphs()[i].character;
        }
        return shown;
    }

    // Overwrites the shared layout, so measure before setting the text under test.
    float WidthOf(std::string_view text) {
        layout.Set(fonts, text, {}, false);
        return layout.Size().x;
    }

    FontLibrary fonts;
    TextLayout layout;
};

TEST_F(TextLayoutTest, ReadsMarkupOnlyWhenAsked) {
    // Unknown tags, unknown colours and unclosed tags stay as text, and escaped markup reads back
    // literally. The lone lead byte D0 becomes a question mark.
    const std::tuple<std::string, bool, std::u32string> cases[]{
        {"a<color=red>b</color><br>c\nd", true, U"ab|c|d"},
        {"a<color=red>b</color><br>", false, U"a<color=red>b</color><br>"},
        {"1 < 2 <b> <color=nope> <color=red", true, U"1 < 2 <b> <color=nope> <color=red"},
        {Text::Escape("<<br></color>"), true, U"<<br></color>"},
        {"cut \xD0", false, U"cut ?"},
    };
    for (const auto& [text, markup, shown] : cases) {
        layout.Set(fonts, text, {}, markup);
        EXPECT_EQ(Shown(), shown) << text;
    }
}

TEST_F(TextLayoutTest, ColoursNest) {
    layout.Set(fonts, "<color=#ff0000>a<color=#00ff00>b</color>c</color>d", {}, true);
    const auto& glyphs = layout.Glyphs();
    // Tags yield no glyphs, so index 1 is b. A closing tag returns to the colour outside it, and d
    // has none at all.
    EXPECT_EQ(glyphs[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(glyphs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(glyphs[3].color);
}

TEST_F(TextLayoutTest, WrapsAtBlanksBetweenChineseCharactersAndInsideLongWords) {
    // The room is given as sample text, which keeps font metrics out of the cases. The full stop
    // may overhang because it must not start a line, and with no room at all each line still gets
    // one character.
    const std::tuple<const char*, const char*, std::u32string> cases[]{{"aa aa aa", "aa aa", U"aa aa|aa"},
                                                                       {"汉字汉字汉", "汉字", U"汉字|汉字|汉"},
                                                                       {"汉字。汉", "汉字", U"汉字。|汉"},
                                                                       {"aaaaa", "aa", U"aa|aa|a"},
                                                                       {"ab", "", U"a|b"}};
    for (const auto& [text, room, shown] : cases) {
        const float width = WidthOf(room);
        layout.Set(fonts, text, {}, false);
        layout.Wrap(width);
        EXPECT_EQ(Shown(), shown) << text;
    }
}

TEST_F(TextLayoutTest, ShrinksBeforeItCuts) {
    const float width = WidthOf("Einstellungen");
    layout.Fit(fonts, width * 0.8f);
    EXPECT_EQ(Shown(), U"Einstellungen");
    EXPECT_NEAR(layout.Size().x, width * 0.8f, 0.1f);

    // Set afresh, because the first Fit() has already shrunk the layout.
    WidthOf("Einstellungen");
    layout.Fit(fonts, width / 2);
    EXPECT_TRUE(Shown().ends_with(U'…'));
    EXPECT_LE(layout.Size().x, width / 2);
}

TEST_F(TextLayoutTest, CapitalisesTheGamesAlphabets) {
    layout.Set(fonts, "aéñüşğıёя汉", {.capitals = true}, false);
    EXPECT_EQ(Shown(), U"AÉÑÜŞĞIЁЯ汉");
    // The last argument pairs a small letter with the capital it gets in place of the usual one.
    layout.Set(fonts, "ile giriş", {.capitals = true}, false, U"iİ");
    EXPECT_EQ(Shown(), U"İLE GİRİŞ") << "Turkish gives the dotted i a dotted capital";
}

}  // namespace
}  // namespace Torvane::Engine
