/*
 * Checks where the layout puts things, in whole pixels on a 1280 x 720 screen, and what the
 * painter makes of it. Tests spawn a screen from JSON, then read rectangles by name through Box()
 * or paint into a DrawList. Several change a text, a position or the window size and query again
 * without a step, so the new layout has to show at once.
 */
#include "UiTest.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

namespace Torvane::Engine {
namespace {

using LayoutTest = Testing::UiTest;

/// Left, top, width, height.
std::array<int, 4> Box(std::string_view name) {
    const Area area = Testing::UiDriver::AreaOf(name);
    return {RoundToInt(area.min.x), RoundToInt(area.min.y), RoundToInt(SizeOf(area).x), RoundToInt(SizeOf(area).y)};
}

TEST_F(LayoutTest, PlacesRectangles) {
    struct Case {
        const char* members;
        std::array<int, 4> box;
    };
    // Margins run left, top, right, bottom: 1280 - 10 - 30 = 1240 wide. In the row, the inactive
    // and floating children take no room or gap: 1280 - 60 - 2 * 10 = 1200 is shared 1 to 3, so A
    // is 900 wide and starts at 60 + 10 + 300 + 10 = 380. In the first grid two cells of 500 fit
    // and stretch to (1280 - 20) / 2 = 630.
    const Case cases[]{
        {R"("children": [{"name": "A", "Rect": {"margin": [10, 20, 30, 40]}}])", {10, 20, 1240, 660}},
        {R"("children": [{"name": "A", "Rect": {"anchor": "center", "width": 80, "height": 20, "offset": [5, 0]}}])",
         {605, 350, 80, 20}},
        {R"("Rect": {"padding": 8}, "children": [{"name": "A", "Rect": {"anchor": "bottom right", "padding": 2},
            "children": [{"Rect": {"width": 50, "height": 10}}]}])",
         {1218, 698, 54, 14}},
        {R"("Row": {"gap": 10}, "children": [{"Rect": {"width": 60}}, {"Rect": {"grow": 1}}, {"active": false},
            {"Rect": {"floating": true}}, {"name": "A", "Rect": {"grow": 3, "height": 20}}])",
         {380, 350, 900, 20}},
        {R"("Column": {"gap": 4, "align": "end"}, "children": [{"name": "A", "Rect": {"height": 30}},
            {"Rect": {"height": 16}}])",
         {0, 670, 1280, 30}},
        {R"("Grid": {"cell": [500, 50], "gap": 20}, "children": [{}, {}, {}, {"name": "A"}])", {650, 70, 630, 50}},
        {R"("Grid": {"columns": 2, "cell": [0, 0], "gap": 20}, "children": [{}, {}, {"name": "A"}])",
         {0, 370, 630, 350}},
        {R"("children": [{"name": "A", "scale": 2, "Rect": {"anchor": "center", "width": 40, "height": 40}}])",
         {600, 320, 80, 80}},
    };
    for (const Case& test : cases) {
        GameObject& screen = Screen(test.members);
        EXPECT_EQ(Box("A"), test.box) << test.members;
        // Each case names its node A, so the old screen has to go before the next lookup.
        Destroy(screen);
    }
}

TEST_F(LayoutTest, ScalesWithTheTighterSideOfTheWindow) {
    Screen(R"("children": [{"name": "A", "Rect": {"anchor": "bottom right", "width": 100, "height": 50}}])");
    // The sides grow by 2.6875 and 2; the smaller factor wins, so 100 x 50 becomes 200 x 100 and
    // its left edge is 3440 - 200 = 3240.
    Graphics::Current().SetScreenSize({3440, 1440});
    EXPECT_EQ(Box("A"), (std::array{3240, 1340, 200, 100}));
}

TEST_F(LayoutTest, WrappedTextMakesItsColumnTaller) {
    Screen(R"("children": [{"name": "Panel", "Rect": {"anchor": "top left", "width": 100}, "Column": {},
              "children": [{"name": "A", "Text": {"text": "one", "wrap": true}}]}])");
    // Measured rather than written down, so the test does not depend on the font's line height.
    const int oneLine = Box("Panel")[3];
    ui.Get<Text>("A").SetText("wordwordwo wordwordwo wordwordwo");
    EXPECT_EQ(Box("Panel")[3], 3 * oneLine);
}

TEST_F(LayoutTest, WorldMarkersFollowTheCameraAndVanishBehindIt) {
    GameObject::Create("Eye").AddComponent<Camera>();
    GameObject& canvas = Spawn(R"({"Canvas": {"worldSpace": true}, "children": [{"name": "A", "position": [0, 0, 10],
        "Rect": {"anchor": "center", "width": 20, "height": 20}, "Image": {"style": "solid"}}]})");
    const auto near = Box("A");
    EXPECT_NEAR(near[0] + near[2] / 2.0, 640, 1);
    // The marker is drawn at this very point, yet it must not catch the pointer.
    EXPECT_TRUE(UISystem::Current().HitTest({640, 360}).empty());

    Transform& marker = canvas.Find("A")->GetTransform();
    // Twice the distance from the camera at the origin gives half the size.
    marker.SetPosition({0, 0, 20});
    EXPECT_NEAR(Box("A")[2], near[2] / 2.0, 1);

    marker.SetPosition({0, 0, -20});
    DrawList list;
    UISystem::Current().Paint(list);
    EXPECT_TRUE(list.Vertices().empty());
}

TEST_F(LayoutTest, PanelsIconsAndAllScriptsShareOneDrawCall) {
    Screen(R"("Image": {"style": "panel"}, "Column": {}, "children": [{"Text": {"text": "Aa Жж 汉字 ∞"}},
              {"Button": {"icon": "gear"}}, {"Slider": {}}, {"Toggle": {}}])");
    DrawList list;
    UISystem::Current().Paint(list);
    // A second batch would mean that some glyph, icon or shape could not be drawn together with
    // the rest.
    EXPECT_EQ(list.Batches().size(), 1u);
}

TEST_F(LayoutTest, AWrongThemeNameFailsTheLoad) {
    for (const char* node : {R"({"Text": {"style": "nope"}})", R"({"Image": {"icon": "nope"}})",
                             R"({"Image": {"color": "nope"}})", R"({"Rect": {"anchor": "top nope"}})"}) {
        // The message has to quote the wrong name, so that the faulty content can be found.
        EXPECT_THAT(Testing::ErrorOf([&] { Spawn(node); }), testing::HasSubstr("nope")) << node;
    }
}

}  // namespace
}  // namespace Torvane::Engine
