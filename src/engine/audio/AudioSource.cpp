/*
 * Turns requests to play into Sound records for the Audio service, which holds all the playing
 * state. Sounds of an AudioSource name it as their source, by which Audio finds them again to
 * follow or stop them. The free functions name none, so their sounds keep the settings and
 * position they were given.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace Torvane::Engine {

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields("clip", &AudioSource::clip);
    fields("loop", &AudioSource::loop);
    fields("playOnAwake", &AudioSource::playOnAwake);
    fields("volume", &AudioSource::volume);
    fields("pitch", &AudioSource::pitch);
    fields("spatialBlend", &AudioSource::spatialBlend);
    fields("minDistance", &AudioSource::minDistance);
    fields("maxDistance", &AudioSource::maxDistance);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    // Ends the previous run of the clip, which would otherwise overlap the new one, but lets
    // one-shots ring out.
    Audio::Current().Stop(*this, false);
    // Volume and position are left out because Audio reads them from the source.
    Audio::Current().Start({.clip = clip, .source = this, .loop = loop});
}

void AudioSource::Stop() { Audio::Current().Stop(*this, true); }

bool AudioSource::IsPlaying() const { return Audio::Current().IsPlaying(*this); }

void AudioSource::PlayOneShot(const Asset<AudioClip>& shot, float volumeScale) {
    if (IsActiveAndEnabled())
        Audio::Current().Start({.clip = shot, .source = this, .scale = volumeScale, .oneShot = true});
}

// Disabling stops the clip, so enabling again starts it from the beginning.
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioListener::OnEnable() { Audio::Current().AddListener(*this); }

void PlayClipAtPoint(const Asset<AudioClip>& clip, Vector3 position, const AudioSettings& settings) {
    Audio::Current().Start({.clip = clip, .settings = settings, .position = position, .oneShot = true});
}

void PlayClip(const Asset<AudioClip>& clip, float volume) {
    // With a blend of 0, neither the position nor the distance affects what is heard.
    PlayClipAtPoint(clip, {}, {.volume = volume, .spatialBlend = 0});
}

}  // namespace Torvane::Engine
