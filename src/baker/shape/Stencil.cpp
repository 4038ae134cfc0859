/*
 * Draws text as flat polygons in the plane z = 0, one rectangle for each straight piece of a
 * stroke. Stencil looks up each letter's strokes, walks along their points and has Stroke widen
 * every piece, while an origin in grid units moves on from letter to letter. Everything is
 * reckoned in grid units, and only the finished corners are scaled to the height asked for. The
 * text is centred on the origin in both directions.
 */
#include <array>

#include "baker/shape/Primitives.h"

namespace Torvane::Baker::Primitives {
namespace {

// A character's position here is the index of its strokes in kStrokes, so both must change
// together and in the same order. Lower case is absent and therefore refused.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-<>";

/// Each glyph is strokes apart by spaces; a stroke is x,y digit pairs on a grid 4 wide and 6 high.
constexpr std::array<std::string_view, kAlphabet.size()> kStrokes{"000516364540 0242",
                                                                  "00063645443303 3342413000",
                                                                  "4536160501103041",
                                                                  "00063645413000",
                                                                  "46060040 0333",
                                                                  "460600 0333",
                                                                  "45361605011030414323",
                                                                  "0006 4046 0343",
                                                                  "2026 1636 1030",
                                                                  "464130100102",
                                                                  "0006 461340 0313",
                                                                  "060040",
                                                                  "0006234640",
                                                                  "00064046",
                                                                  "100105163645413010",
                                                                  "00063645443303",
                                                                  "100105163645413010 2240",
                                                                  "00063645443303 2340",
                                                                  "453616050413334241301001",
                                                                  "0646 2620",
                                                                  "060110304146",
                                                                  "062046",
                                                                  "0600234046",
                                                                  "0046 0640",
                                                                  "062346 2320",
                                                                  "06460040",
                                                                  "100105163645413010",
                                                                  "152620 1030",
                                                                  "05163645440100 0040",
                                                                  "05163645443323 334241301001",
                                                                  "30360242",
                                                                  "460603334241301001",
                                                                  "36160501103041423303",
                                                                  "064610",
                                                                  "13040516364544331302011030414233",
                                                                  "10304145361605041343",
                                                                  "1333",
                                                                  "350331",
                                                                  "154311"};

constexpr float kGridHeight = 6;
// The 4 units of a glyph and a gap of 2 before the next.
constexpr float kAdvance = 6;
constexpr float kHalfStroke = .5f;

// The ends must differ, or the direction cannot be normalised. Whichever way the stroke runs, its
// corners are in such an order that the polygon's normal points to -z. From 0,0 to 4,0 the
// rectangle covers x from -.4 to 4.4 and y from -.5 to .5.
Polygon Stroke(Vector2 from, Vector2 to, Vector2 origin, float unit) {
    const Vector2 along = glm::normalize(to - from) * kHalfStroke;
    const Vector2 left(-along.y, along.x);
    // Slanted strokes end short, so that their corners stay inside the strokes that they meet.
    const Vector2 overhang = along * (along.x == 0 || along.y == 0 ? .8f : .3f);
    Polygon polygon;
    for (const Vector2& point :
         {from - overhang + left, to + overhang + left, to + overhang - left, from - overhang - left})
        polygon.corners.push_back({Vector3((origin + point) * unit, 0)});
    return polygon;
}

}  // namespace

Polygons Stencil(std::string_view text, float height) {
    Polygons polygons;
    // Half the gap is added because the last letter needs none after it: one letter starts at 1 -
    // 3 = -2 and covers -2..2, and two start at -5 and 1.
    Vector2 origin(1 - kAdvance * static_cast<float>(text.size()) / 2, -kGridHeight / 2);
    for (const char letter : text) {
        const size_t glyph = kAlphabet.find(letter);
        if (glyph == std::string_view::npos && letter != ' ') Fail("there is no stencil for '{}'", letter);
        // For a space the index is npos, so the table must not be read; the space only moves the
        // origin on.
        const std::string_view strokes = letter == ' ' ? "" : kStrokes[glyph];
        const auto point = [&](size_t i) { return Vector2(strokes[i] - '0', strokes[i + 1] - '0'); };
        // Neighbouring points share a pair of digits, hence the step of 2. If a space follows the
        // pair, the stroke is over and the step of 3 passes both: `0040 0242` draws 0,0 to 4,0 at
        // i = 0, skips at 2 and draws 0,2 to 4,2 at 5. Writing i + 3 on the left keeps an empty
        // text from wrapping below zero.
        for (size_t i = 0; i + 3 < strokes.size(); i += strokes[i + 2] == ' ' ? 3 : 2) {
            if (strokes[i + 2] != ' ')
                polygons.push_back(Stroke(point(i), point(i + 2), origin, height / (kGridHeight + 1)));
        }
        origin.x += kAdvance;
    }
    return polygons;
}

}  // namespace Torvane::Baker::Primitives
