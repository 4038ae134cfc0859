/*
 * Plays visual effects through whole frames and checks the sprite vertices, light settings or
 * pixels that come out. The sprite helper gathers the queue anew on each call, so an expectation
 * sees the scene as the last step or change left it. Positions are set before the step that should
 * show them, because a step is what emits particles and extends trails. Texture coding needs no
 * scene and is tested on its own.
 */
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderQueue.h"
#include "engine/graphics/SkyController.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TrailRenderer.h"
#include "support/GraphicsTest.h"

namespace Torvane::Engine {
namespace {

class EffectsTest : public Testing::GraphicsTest {
protected:
    std::vector<RenderQueue::SpriteVertex> Sprites() { return graphics.Gather(camera, {1280, 720}).Sprites(); }
};

TEST_F(EffectsTest, ABurstLeavesFromWhereTheEmitterEndsTheFrameAndTakesItAlong) {
    const Ref<GameObject> effect =
        Spawn(R"({"ParticleSystem": {"burst": 3, "lifetime": 0.5, "size": 0.5, "destroyWhenDone": true}})");
    effect->GetTransform().SetPosition({0, 0, 10});
    Step();
    // Three particles of four vertices each give 12. The object was moved after it was spawned, so
    // a burst released at once would still be at z = 0.
    ASSERT_EQ(Sprites().size(), 3u * 4);
    EXPECT_EQ(Sprites()[0].position.z, 10);
    StepSeconds(0.6);
    EXPECT_FALSE(effect);
}

TEST_F(EffectsTest, ParticlesKeepTheirRateAndLeaveTheMatchsRandomNumbersAlone) {
    const auto particles =
        Spawn(R"({"ParticleSystem": {"rate": 20, "duration": 1, "lifetime": 9}})").GetComponent<ParticleSystem>();
    // This is a copy of the generator's state. The two draw the same number at the end only if no
    // particle drew from the shared one in between.
    RandomSource untouched = Random::Source();
    StepSeconds(2);
    // A rate of 20 over a duration of 1 gives 20, and with a lifetime of 9 none has expired after
    // 2 seconds.
    EXPECT_NEAR(particles->ParticleCount(), 20, 1);
    EXPECT_EQ(Random::Source().Next(), untouched.Next());
}

TEST_F(EffectsTest, ATrailFollowsFadesAndDoesNotSpanAReuse) {
    GameObject& tracer = Spawn(R"({"position": [0, 0, 5], "TrailRenderer": {"time": 0.1}})");
    Step();
    tracer.GetTransform().SetPosition({1, 0, 5});
    Step();
    EXPECT_EQ(Sprites().size(), 4u);
    StepSeconds(0.2);
    EXPECT_TRUE(Sprites().empty());

    // The jump from x = 1 to x = -1 happens while the object is inactive. A trail that kept its
    // old end would draw a quad across that gap.
    tracer.SetActive(false);
    tracer.GetTransform().SetPosition({-1, 0, 5});
    tracer.SetActive(true);
    Step();
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(EffectsTest, ADebugLineShowsForItsTime) {
    graphics.DrawDebugLine({0, 0, 5}, {1, 0, 5}, kWhite, 1);
    StepSeconds(0.9);
    EXPECT_EQ(Sprites().size(), 4u);
    StepSeconds(0.2);
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(EffectsTest, TheSkysLightNeverComesFromBelowAndItsNightGoesWithIt) {
    GameObject& object = Spawn(
        R"({"SkyController": {"sunLight": "Sun"}, "children": [{"name": "Sun", "Light": {"kind": "Directional"}}]})");
    const auto sky = object.GetComponent<SkyController>();
    for (int step = 0; step <= 200; ++step) {
        sky->SetSkyTime(static_cast<float>(step) / 200);
        // Forward is the way the light travels, so a y above zero would shine upwards; the margin
        // allows for rounding at the horizon.
        EXPECT_LE(sky->SunLight()->GetTransform().Forward().y, 1e-4f) << step;
    }
    sky->SetSkyTime(0.9f);
    sky->LightScene();
    EXPECT_LT(graphics.settings.ambientIntensity, 1);
    object.SetActive(false);
    EXPECT_EQ(graphics.settings.ambientIntensity, RenderSettings().ambientIntensity);
}

TEST(TextureTest, SurvivesAPngAndRefusesADamagedOne) {
    Texture texture(3, 2);
    texture.EditPixels()[5] = 77;
    const Bytes png = texture.EncodePng();
    EXPECT_TRUE(std::ranges::equal(Texture::Decode(png).Pixels(), texture.Pixels()));
    // The PNG signature and header chunk take 33 bytes, so a cut at 40 leaves a valid beginning
    // and the loss shows only in what follows.
    EXPECT_THROW(Texture::Decode(ByteView(png).first(40)), Error);
    EXPECT_THROW(Texture::Decode(AsBytes("no picture")), Error);
}

}  // namespace
}  // namespace Torvane::Engine
