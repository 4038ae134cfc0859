#pragma once

#include "engine/content/Asset.h"

namespace Torvane::Engine {

/// A sound, read from a 16-bit PCM WAV file. Stereo is mixed down, since only one channel can be placed in space.
struct AudioClip {
    static std::shared_ptr<AudioClip> Load(const AssetFile& file);
    Bytes ToWav() const;

    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

}  // namespace Torvane::Engine
