#pragma once

#include "engine/content/Asset.h"
#include "game/core/Prelude.h"

namespace Torvane::Engine {
struct AudioClip;
class AudioSource;
}  // namespace Torvane::Engine

namespace Torvane {

/// A set of voice clips, played at random and no more often than a random pause allows. An attempt that makes no sound
/// is followed by the same pause.
class AudioPlaySystem {
public:
    static void Describe(Fields<AudioPlaySystem>& fields);

    AudioPlaySystem() = default;
    AudioPlaySystem(std::string name, float minInterval, float maxInterval,
                    std::vector<Asset<Engine::AudioClip>> audioClips);

    /// Whether a clip was played.
    bool TryPlayAudioClip(const Ref<Engine::AudioSource>& audioSource);
    bool PlayClipAtPoint(Vector3 pos);

    std::string name;
    float minInterval = 5;  ///< Seconds.
    float maxInterval = 15;
    std::vector<Asset<Engine::AudioClip>> audioClips;
    double nextPlayTime = 0;

private:
    /// Starts the next pause if the last is over, and then picks a clip if there is any.
    const Asset<Engine::AudioClip>* TakeTurn();
};

}  // namespace Torvane
