#pragma once

#include "engine/audio/AudioClip.h"

namespace Torvane::Baker {

/// One oscillator or noise, filtered and faded. Times are seconds. A pair of hertz glides from the first to the second.
struct SoundLayer {
    enum class Wave { Noise, Crackle, Sine, Saw, Square };

    static void Describe(Engine::Fields<SoundLayer>& fields);

    Wave wave = Wave::Noise;
    Engine::Vector2 hz{440};  ///< The tone, or the crackles a second.
    float gain = 1;
    float at = 0;
    float attack = 0.001f;
    float hold = 0;
    float decay = 0;        ///< The time in which it falls to a third; 0 for never.
    float glide = 0.1f;     ///< The time in which the pairs go two thirds of their way.
    Engine::Vector2 low{};  ///< The filters' frequencies; 0 for none.
    Engine::Vector2 high{};
    Engine::Vector2 band{};
    float q = 0.7f;             ///< How sharply the band rings.
    Engine::Vector2 tremolo{};  ///< Rate in hertz, and depth 0..1.
    Engine::Vector2 vibrato{};
    int count = 1;  ///< It sounds this often, `every` apart.
    float every = 0;
};

struct SoundRecipe {
    static void Describe(Engine::Fields<SoundRecipe>& fields);

    std::vector<SoundLayer> layers;
    float length = 0.5f;
    float speed = 1;    ///< Plays everything faster and higher.
    float drive = 0;    ///< Saturation, which makes a bang dense.
    float reverb = 0;   ///< How much of a hall is heard.
    float peak = 0.8f;  ///< The level of the loudest sample.
    bool loop = false;  ///< The end runs seamlessly into the start.
    int variants = 0;   ///< If set, "<Name>1" and onwards are made, each a little different.
};

Engine::AudioClip Synthesize(const SoundRecipe& recipe, std::uint64_t seed);

}  // namespace Torvane::Baker
