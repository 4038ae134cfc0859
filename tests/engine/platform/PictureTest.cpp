/*
 * Renders small scenes off the screen and checks single pixels of the result. A test places
 * panels, lights or overlays, and At and HueAt then capture the picture, so a change made between
 * two checks shows in the second even without a Step. The pixels to look at follow from the
 * fixture's camera, which sees 10 units each way at z = 10: a point at (x, y, 10) lands on pixel
 * (50 + 10x, 50 - 10y).
 */
#include "engine/graphics/Light.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Window.h"
#include "support/GraphicsTest.h"

namespace Torvane::Engine {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

/// An upright rectangle showing the whole of `texture`.
void AddRect(DrawList& list, const Texture* texture, DrawList::Area area, Color color) {
    const std::uint32_t packed = PackColor(color);
    list.AddQuad(texture, {{area.min, {0, 0}, packed},
                           {{area.max.x, area.min.y}, {1, 0}, packed},
                           {area.max, {1, 1}, packed},
                           {{area.min.x, area.max.y}, {0, 1}, packed}});
}

/// Draws for real, off the screen. A panel at z = 10 covers the middle 20 of the 100 pixels each way.
class PictureTest : public Testing::GraphicsTest {
protected:
    PictureTest() {
        OpenWindow({"Test", 100, 100, true});
        // Half of this angle has a tangent of 0.5, so the picture spans as many units as the
        // distance: 2 units are 20 pixels at z = 10 and about 17 at z = 12.
        camera.fieldOfView = 53.13f;
        camera.background = kBlack;
    }

    Color At(int x, int y) { return graphics.Capture().PixelAt(x, y); }

    /// The channels that are clearly lit, such as "rg".
    std::string HueAt(int x, int y) {
        const Color color = At(x, y);
        return std::string(color.r > 0.25f ? "r" : "") + (color.g > 0.25f ? "g" : "") + (color.b > 0.25f ? "b" : "");
    }
};

TEST_F(PictureTest, ThingsAppearOnTheirSideAndHideWhatIsBehindWithEveryOption) {
    AddPanel({3, 3, 10}, kRed);
    // Covers about pixels 58 to 92 across and 8 to 42 down, so it shows at (64, 36), beside the
    // red panel's 70 to 90 and 10 to 30. The negative scale mirrors it, and it must still face the
    // camera.
    AddPanel({3, 3, 12}, kGreen).GetTransform().SetLocalScale({-2, 2, 1});
    AddPanel({-3, 3, 10}).GetTransform().SetEulerAngles({0, 180, 0});
    Transform& bone = GameObject::Create("Bone").GetTransform();
    bone.SetPosition({-3, -3, 10});
    // The renderer's own object stays at the origin; the bone is what brings the mesh to pixel
    // (20, 80).
    AddPanel<SkinnedMeshRenderer>(kZero, kBlue).bones = {bone};

    for (const GraphicsOptions options : {GraphicsOptions{}, {false, 0, 0.5f}, {true, 4, 1}, {true, 2, 2}}) {
        graphics.options = options;
        Step();
        EXPECT_EQ(HueAt(80, 20), "r");
        EXPECT_EQ(HueAt(64, 36), "g");
        EXPECT_EQ(HueAt(20, 80), "b");
        EXPECT_EQ(HueAt(20, 20), "") << "the back of a face";
    }
}

TEST_F(PictureTest, WhatIsHeldInFrontShowsThroughAWallAndKeepsItsOwnOrder) {
    // At z = 5 this wall is 200 pixels wide and would hide both panels behind it.
    AddPanel({0, 0, 5}).GetTransform().SetLocalScale(Vector3(5));
    AddPanel({0, 0, 10}, kRed).inFront = true;
    // Spans pixels 25 to 75, so it shows at 30, outside the red panel's 40 to 60.
    MeshRenderer& behind = AddPanel({0, 0, 12}, kGreen);
    behind.GetTransform().SetLocalScale(Vector3(3));
    behind.inFront = true;

    for (const GraphicsOptions options : {GraphicsOptions{}, {true, 4, 1}}) {
        graphics.options = options;
        Step();
        EXPECT_EQ(HueAt(50, 50), "r");
        EXPECT_EQ(HueAt(30, 50), "g");
        EXPECT_EQ(HueAt(10, 50), "rgb") << "the wall";
    }
}

TEST_F(PictureTest, LightShadowAndFog) {
    graphics.settings.ambientIntensity = 0;
    AddPanel({0, 0, 10}).GetTransform().SetLocalScale(Vector3(5));
    AddPanel({0, 0, -5});
    EXPECT_EQ(HueAt(50, 50), "");

    const auto sun = Spawn(R"({"Light": {"kind": "Directional", "color": "#ff0000"}})").GetComponent<Light>();
    // Its range of 2 takes in the wall at pixel 80, 1 unit away, but not the centre, about 3.2
    // units away.
    Spawn(R"({"position": [3, 0, 9], "Light": {"color": "#00ff00", "range": 2}})");
    EXPECT_EQ(HueAt(50, 50), "r");
    EXPECT_EQ(HueAt(80, 50), "rg");

    sun->shadows = true;
    EXPECT_EQ(HueAt(50, 50), "") << "in the shadow of the panel behind the camera";
    EXPECT_EQ(HueAt(25, 50), "r");

    // Replaces the settings as a whole, so the ambient intensity goes back to its default too.
    graphics.settings = {.fog = true, .fogColor = kBlue, .fogDensity = 0.22f};
    EXPECT_EQ(HueAt(25, 50), "b");
}

TEST_F(PictureTest, TheSkyIsBlueByDayAndTheVignetteSparesTheCentre) {
    GameObject& sky = Spawn(R"({"SkyController": {"cloudCover": 0}})");
    EXPECT_GT(At(50, 5).b, At(50, 5).r + 0.2f);
    sky.SetActive(false);
    Spawn(R"({"PostProcessVolume": {"vignette": {"color": "#ff0000", "intensity": 0.35, "smoothness": 0.4}}})");
    EXPECT_EQ(HueAt(1, 1), "r");
    EXPECT_EQ(HueAt(50, 50), "");
}

TEST_F(PictureTest, OverlaysAreClippedAndFollowTheirTexturesButStayOutOfACamerasFullSizedPicture) {
    Texture mask(1, 1, Texture::Format::Alpha);
    graphics.OnCollectOverlays.Subscribe(camera, [&](DrawList& list) {
        AddRect(list, &mask, {{0, 50}, {100, 100}}, kGreen);
        // Applies to what is added after it: the red rectangle is cut to 50 by 20 pixels, while
        // the mask's stays whole.
        list.SetClip({{0, 0}, {50, 20}});
        AddRect(list, nullptr, {{0, 0}, {100, 50}}, kRed);
    });
    EXPECT_EQ(HueAt(10, 10), "r");
    EXPECT_EQ(HueAt(60, 10) + HueAt(10, 30) + HueAt(10, 80), "");
    mask.EditPixels()[0] = 255;
    EXPECT_EQ(HueAt(10, 80), "g");

    camera.background = kClear;
    const Texture picture = camera.RenderToTexture(30, 20);
    EXPECT_EQ(picture.Width(), 30);
    EXPECT_EQ(picture.PixelAt(1, 1), kClear);

    // The window's render scale saves time on the screen; a picture asked for at a size is drawn at that size.
    AddPanel({0, 0, 10}, kRed).GetTransform().SetLocalScale({0.1f, 1, 1});
    graphics.options.renderScale = 0.25f;
    const Texture sharp = camera.RenderToTexture(100, 100);
    // The panel is 0.2 units wide, so it covers pixels 49 to 51; at a quarter of the size one
    // pixel would span four of these.
    EXPECT_GT(sharp.PixelAt(50, 50).r, 0.5f);
    EXPECT_LT(sharp.PixelAt(47, 50).r, 0.1f);
}

TEST_F(PictureTest, WaterNightAndSpritesCompileAndShow) {
    Spawn(R"({"SkyController": {"skyTime": 0.9}})");
    AddPanel({0, 0, 10}).Materials()[0] = {.name = "water", .color = kGreen, .glow = 1, .transparent = true};
    AddPanel({3, 0, 10}).Materials()[0] = {.glow = 1, .texture = std::make_shared<Texture>(1, 1)};
    Spawn(
        R"({"position": [0, 3, 10], "ParticleSystem": {"burst": 1, "size": 1, "shape": "Solid", "glow": 0.5, "color": [[0, "#ff0000"]]}})");
    Step();
    EXPECT_THAT(HueAt(50, 50), testing::HasSubstr("g"));
    EXPECT_EQ(HueAt(80, 50), "");
    EXPECT_EQ(HueAt(50, 20), "r");
}

}  // namespace
}  // namespace Torvane::Engine
