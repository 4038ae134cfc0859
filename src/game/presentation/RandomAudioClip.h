#pragma once

#include "game/core/Prelude.h"

namespace Torvane {
namespace Engine {
struct AudioClip;
class AudioSource;
}  // namespace Engine

/// Plays one of its clips at a slightly random pitch, then removes its object.
class RandomAudioClip final : public Engine::Component {
public:
    static void Describe(Fields<RandomAudioClip>& fields);

    void Start() override;

private:
    Ref<Engine::AudioSource> audioSource;
    std::vector<Asset<Engine::AudioClip>> audioClips;
    float startPitch = 1;
    float pitchVariation = 0.1f;
};

}  // namespace Torvane
