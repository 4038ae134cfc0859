#include "baker/sound/Synthesizer.h"
#include "support/TestSupport.h"

namespace Torvane::Baker {
namespace {

using Wave = SoundLayer::Wave;

/// The largest change from one sample to the next, with the step from the last back to the first apart.
std::pair<int, int> Steps(const std::vector<std::int16_t>& samples) {
    int largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return {largest, std::abs(samples.front() - samples.back())};
}

TEST(SoundTest, ALoopRunsIntoItsStartWithoutAClickAndASoundPeaksAtItsLevel) {
    // A tone whose periods do not fit the length, so that cutting it would leave a step.
    SoundRecipe recipe{.layers = {{.wave = Wave::Sine, .hz = {113.25f, 113.25f}, .tremolo = {1.3f, 0.5f}}},
                       .length = 1,
                       .peak = 0.5f,
                       .loop = true};
    const Engine::AudioClip loop = Synthesize(recipe, 1);
    EXPECT_EQ(loop.samples.size(), 44'100);
    const auto [largest, seam] = Steps(loop.samples);
    EXPECT_LE(seam, largest);
    const auto loudness = [](std::int16_t sample) { return std::abs(sample); };
    EXPECT_NEAR(loudness(std::ranges::max(loop.samples, {}, loudness)), INT16_MAX / 2, 1);

    recipe.loop = false;
    const Engine::AudioClip once = Synthesize(recipe, 1);
    EXPECT_LE(std::abs(once.samples.back()), largest) << "a sound that does not loop fades out";
}

}  // namespace
}  // namespace Torvane::Baker
