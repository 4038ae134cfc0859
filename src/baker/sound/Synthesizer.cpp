/*
 * Renders a recipe to 16-bit samples. Synthesize sums the repeats of each layer into one float
 * buffer, then treats the whole: saturation, echoes, the ending and last the level. One random
 * source, started from the caller's seed, serves the speed change and the layers in turn, so a
 * change to one layer can alter the noise in those after it.
 */
#include "baker/sound/Synthesizer.h"

namespace Torvane::Baker {

using namespace Engine;

EnumNames<SoundLayer::Wave> NamesOf(SoundLayer::Wave) {
    using enum SoundLayer::Wave;
    return {{"noise", Noise}, {"crackle", Crackle}, {"sine", Sine}, {"saw", Saw}, {"square", Square}};
}

namespace {

constexpr float kRate = 44100;
// Seconds rendered beyond a loop's length, to be blended into its start.
constexpr float kLoopOverlap = 0.25f;
constexpr float kFadeOut = 0.25f;  ///< The share of a sound over which it ends.
constexpr float kFlatResponse = 0.707f;

using Samples = std::vector<float>;

std::size_t SampleCount(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

/// A state-variable filter, which stays stable while its frequency moves.
class Filter {
public:
    struct Output {
        float low, band, high;
    };

    // Call once per sample, in order, since each call moves the two stored states on by one
    // sample.
    Output Run(float input, float hertz, float q) {
        // The tangent grows without bound towards half the sample rate, so the frequency stops at
        // 0.45 of it, 19845 Hz.
        const float g = std::tan(kPi * std::min(hertz / kRate, 0.45f));
        const float high = (input - (1 / q + g) * first - second) / (1 + g / q + g * g);
        const float band = g * high + first;
        const float low = g * band + second;
        first = g * high + band;
        second = g * band + low;
        return {low, band, high};
    }

private:
    float first = 0, second = 0;
};

float Oscillate(SoundLayer::Wave wave, float phase, float step, RandomSource& random) {
    switch (wave) {
        case SoundLayer::Wave::Noise: return random.Range(-1.0f, 1.0f);
        // Here the step is a chance per sample: 440 Hz gives about 0.01, or some 440 crackles a
        // second.
        case SoundLayer::Wave::Crackle: return random.Value() < step ? random.Range(-8.0f, 8.0f) : 0;
        case SoundLayer::Wave::Sine: return std::sin(2 * kPi * phase);
        case SoundLayer::Wave::Saw: return 2 * phase - 1;
        case SoundLayer::Wave::Square: break;
    }
    return phase < 0.5f ? 1 : -1;
}

void AddLayer(Samples& mix, const SoundLayer& layer, float start, float speed, RandomSource& random) {
    Filter low, high, band;
    float phase = 0;
    for (std::size_t first = SampleCount(start / speed), i = first; i < mix.size(); ++i) {
        // Time in the recipe's own seconds: at speed 2, sample 22050 of the layer is already at 1
        // s, so envelope, glides and swings all run faster together.
        const float time = static_cast<float>(i - first) / kRate * speed;
        const float fading = std::max(0.0f, time - layer.attack - layer.hold);
        const float fade = layer.decay > 0 ? std::exp(-fading / layer.decay) : 1;
        // The fade never rises again, so the rest would be inaudible. With a decay of 0.1 this
        // comes about 0.92 s after the hold.
        if (fade < 1e-4f) break;
        const float left = std::exp(-time / layer.glide);
        // The share left falls from 1 towards 0, so the pair moves from x to y.
        const auto glided = [&](Vector2 hertz) { return Lerp(hertz.y, hertz.x, left) * speed; };
        const auto swing = [time](Vector2 motion) { return motion.y * std::sin(2 * kPi * motion.x * time); };

        const float step = glided(layer.hz) * (1 + swing(layer.vibrato)) / kRate;
        // Summed step by step rather than worked out from the time, so a changing frequency bends
        // the wave without a jump.
        phase = Repeat(phase + step, 1);
        float value = Oscillate(layer.wave, phase, step, random);
        // The filters run in series, each on the last one's output. The first frequency of a pair
        // decides whether its filter runs at all.
        if (layer.low.x > 0) value = low.Run(value, glided(layer.low), kFlatResponse).low;
        if (layer.high.x > 0) value = high.Run(value, glided(layer.high), kFlatResponse).high;
        if (layer.band.x > 0) value = band.Run(value, glided(layer.band), layer.q).band;
        mix[i] += value * layer.gain * Clamp01(time / layer.attack) * fade * (1 + swing(layer.tremolo));
    }
}

void Normalize(Samples& samples, float peak) {
    // Not zero, so that silence can be divided by it and stays silent.
    float loudest = 1e-6f;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    for (float& sample : samples) sample *= peak / loudest;
}

/// Echoes that feed back and darken, at delays with no common measure.
void AddReverb(Samples& samples, float amount) {
    // Each delay line is fed from this copy, so the six run side by side instead of echoing one
    // another.
    const Samples dry = samples;
    for (const float delay : {0.0297f, 0.0371f, 0.0437f, 0.0593f, 0.0719f, 0.0971f}) {
        Samples line(SampleCount(delay));
        float darkened = 0;
        for (std::size_t i = 0; i < dry.size(); ++i) {
            float& slot = line[i % line.size()];
            // The slot still holds what was written one delay ago, so it must be read before it is
            // overwritten. The blend dulls the echo further on each round.
            darkened = Lerp(darkened, slot, 0.3f);
            samples[i] += darkened * amount / 4;
            // A feedback below 1 lets the echoes die away: after three rounds at most 0.37 is
            // left.
            slot = dry[i] + darkened * 0.72f;
        }
    }
}

// Needs at least `length` samples, or the subtraction wraps around.
void CloseLoop(Samples& samples, std::size_t length) {
    const std::size_t overlap = std::min(length, samples.size() - length);
    for (std::size_t i = 0; i < overlap; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(overlap);
        // Sample 0 becomes the one that followed the loop's last, so the jump back is not heard.
        // The roots keep the loudness even for unlike sounds: halfway, both weigh 0.707.
        samples[i] = samples[i] * std::sqrt(share) + samples[length + i] * std::sqrt(1 - share);
    }
    samples.resize(length);
}

void FadeOut(Samples& samples) {
    // Over the last quarter the factor falls from 1; before that the clamp leaves samples
    // unchanged.
    const float span = static_cast<float>(samples.size()) * kFadeOut;
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] *= Clamp01(static_cast<float>(samples.size() - i) / span);
}

}  // namespace

void SoundLayer::Describe(Fields<SoundLayer>& fields) {
    fields("wave", &SoundLayer::wave);
    fields("hz", &SoundLayer::hz);
    fields("gain", &SoundLayer::gain);
    fields("at", &SoundLayer::at);
    fields("attack", &SoundLayer::attack);
    fields("hold", &SoundLayer::hold);
    fields("decay", &SoundLayer::decay);
    fields("glide", &SoundLayer::glide);
    fields("low", &SoundLayer::low);
    fields("high", &SoundLayer::high);
    fields("band", &SoundLayer::band);
    fields("q", &SoundLayer::q);
    fields("tremolo", &SoundLayer::tremolo);
    fields("vibrato", &SoundLayer::vibrato);
    fields("count", &SoundLayer::count);
    fields("every", &SoundLayer::every);
}

void SoundRecipe::Describe(Fields<SoundRecipe>& fields) {
    fields("layers", &SoundRecipe::layers);
    fields("length", &SoundRecipe::length);
    fields("speed", &SoundRecipe::speed);
    fields("drive", &SoundRecipe::drive);
    fields("reverb", &SoundRecipe::reverb);
    fields("peak", &SoundRecipe::peak);
    fields("loop", &SoundRecipe::loop);
    fields("variants", &SoundRecipe::variants);
}

AudioClip Synthesize(const SoundRecipe& recipe, std::uint64_t seed) {
    if (recipe.length <= 0 || recipe.length > 60 || recipe.speed <= 0) Fail("the length or the speed is out of range");
    RandomSource random(seed);
    const float speed = recipe.speed * (recipe.variants > 0 ? random.Range(0.9f, 1.1f) : 1);
    Samples mix(SampleCount(recipe.length + (recipe.loop ? kLoopOverlap : 0)));
    for (const SoundLayer& layer : recipe.layers) {
        for (int i = 0; i < layer.count; ++i)
            AddLayer(mix, layer, layer.at + static_cast<float>(i) * layer.every, speed, random);
    }
    if (recipe.drive > 0) {
        // Levelled first, so that drive alone sets the saturation, whatever the layers' gains. At
        // 3 the loudest sample becomes 0.995, and one a third as loud 0.76.
        Normalize(mix, recipe.drive);
        for (float& sample : mix) sample = std::tanh(sample);
    }
    if (recipe.reverb > 0) AddReverb(mix, recipe.reverb);
    recipe.loop ? CloseLoop(mix, SampleCount(recipe.length)) : FadeOut(mix);
    // Comes last because the steps above change the loudest sample. The clamp keeps the result
    // within 16 bits; a peak of 0.8 gives 26213.
    Normalize(mix, Clamp01(recipe.peak) * INT16_MAX);

    AudioClip clip{static_cast<int>(kRate), {}};
    for (const float sample : mix) clip.samples.push_back(static_cast<std::int16_t>(sample));
    return clip;
}

}  // namespace Torvane::Baker
