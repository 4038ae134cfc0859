#pragma once

#include "engine/base/Strings.h"
#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

/// Named levels in decibels. Everything that is heard passes through kMasterVolume.
class AudioMixer {
public:
    static constexpr std::string_view kMasterVolume = "MasterVol";

    static AudioMixer& Current() { return Runtime::Current().Service<AudioMixer>(); }

    /// Negative infinity is silence.
    void SetFloat(std::string_view parameter, float decibels) { levels[std::string(parameter)] = decibels; }
    /// 0 until it is set.
    float GetFloat(std::string_view parameter) const {
        const auto found = levels.find(parameter);
        return found == levels.end() ? 0 : found->second;
    }

private:
    StringMap<float> levels;
};

}  // namespace Torvane::Engine
