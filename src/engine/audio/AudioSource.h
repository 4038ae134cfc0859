#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Torvane::Engine {

/// How a sound is heard.
struct AudioSettings {
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 1;  ///< 0 is heard without position, 1 from where the sound is.
    float minDistance = 3;   ///< Full volume within it; beyond, the volume falls with the distance.
    float maxDistance = 80;  ///< Silent from here on.
};

/// Plays sounds that follow its object and end with it. Changing a setting also changes what is already playing.
/// Without a sound device it does nothing, and loads nothing.
class AudioSource final : public Component, public AudioSettings {
public:
    static void Describe(Fields<AudioSource>& fields);

    /// Starts `clip` from its beginning.
    void Play();
    /// Ends `clip` and the one-shots.
    void Stop();
    /// Whether `clip` is playing.
    bool IsPlaying() const;
    /// Plays over whatever else is playing. An empty handle plays nothing.
    void PlayOneShot(const Asset<AudioClip>& shot, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    Asset<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  ///< Plays `clip` whenever the source is enabled.
};

/// The ears: sounds are heard from the listener that was enabled last.
class AudioListener final : public Component {
public:
    void OnEnable() override;
};

/// Plays a sound that stays where it is and needs no object.
void PlayClipAtPoint(const Asset<AudioClip>& clip, Vector3 position, const AudioSettings& settings = {});
/// Plays a sound without position, such as a button's click.
void PlayClip(const Asset<AudioClip>& clip, float volume = 1);

}  // namespace Torvane::Engine
