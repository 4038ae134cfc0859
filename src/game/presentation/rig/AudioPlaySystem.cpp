/*
 * Picks a random clip and limits how often one may start. Both play methods go through TakeTurn,
 * which keeps the shared clock in nextPlayTime, so a clip played one way also delays the other.
 */
#include "game/presentation/rig/AudioPlaySystem.h"

#include "engine/audio/AudioSource.h"

namespace Torvane {

void AudioPlaySystem::Describe(Fields<AudioPlaySystem>& fields) {
    fields("name", &AudioPlaySystem::name);
    fields("minInterval", &AudioPlaySystem::minInterval);
    fields("maxInterval", &AudioPlaySystem::maxInterval);
    fields("audioClips", &AudioPlaySystem::audioClips);
}

AudioPlaySystem::AudioPlaySystem(std::string name, float minInterval, float maxInterval,
                                 std::vector<Asset<Engine::AudioClip>> audioClips)
    : name(std::move(name)), minInterval(minInterval), maxInterval(maxInterval), audioClips(std::move(audioClips)) {}

bool AudioPlaySystem::TryPlayAudioClip(const Ref<Engine::AudioSource>& audioSource) {
    const auto* clip = TakeTurn();
    if (!clip || !audioSource || !audioSource->IsActiveAndEnabled()) return false;
    audioSource->PlayOneShot(*clip);
    return true;
}

bool AudioPlaySystem::PlayClipAtPoint(Vector3 pos) {
    const auto* clip = TakeTurn();
    if (clip) Engine::PlayClipAtPoint(*clip, pos);
    return clip != nullptr;
}

const Asset<Engine::AudioClip>* AudioPlaySystem::TakeTurn() {
    if (Time::Now() < nextPlayTime) return nullptr;
    // With the default limits, a turn taken at 100 seconds puts the next between 105 and 115.
    nextPlayTime = Time::Now() + Random::Range(minInterval, maxInterval);
    // The pointer leads into audioClips, so callers must use it before that list changes.
    return audioClips.empty() ? nullptr : &audioClips[Random::Range(0, static_cast<int>(audioClips.size()))];
}

}  // namespace Torvane
