/*
 * Schedules the removal of its object and plays one randomly chosen clip, once, as the component
 * starts.
 */
#include "game/presentation/RandomAudioClip.h"

#include "engine/audio/AudioSource.h"

namespace Torvane {
namespace {

constexpr double kLifetime = 2;

}  // namespace

void RandomAudioClip::Describe(Fields<RandomAudioClip>& fields) {
    fields("audioSource", &RandomAudioClip::audioSource);
    fields("audioClips", &RandomAudioClip::audioClips);
    fields("startPitch", &RandomAudioClip::startPitch);
    fields("pitchVariation", &RandomAudioClip::pitchVariation);
}

void RandomAudioClip::Start() {
    // Comes before the early return, so an object without a source or clips is removed too.
    Destroy(GetGameObject(), kLifetime);
    if (!audioSource || audioClips.empty()) return;
    // With the default values the pitch lies between 0.9 and 1.1.
    audioSource->pitch = startPitch + Random::Range(-pitchVariation, pitchVariation);
    audioSource->PlayOneShot(audioClips[Random::Range(0, static_cast<int>(audioClips.size()))]);
}

}  // namespace Torvane
