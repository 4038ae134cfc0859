#pragma once

#include "engine/audio/AudioSource.h"

namespace Torvane::Engine {

class AudioDevice;

/// One playing of a clip.
struct Sound {
    Asset<AudioClip> clip;
    Ref<AudioSource> source;  ///< If there is one, `settings` and `position` follow it.
    AudioSettings settings;
    Vector3 position{};
    float scale = 1;  ///< Multiplies the settings' volume.
    bool loop = false;
    bool oneShot = false;
};

/// Shares a device's voices among the sounds. It is silent until a device is opened.
class Audio final : public System {
public:
    Audio();
    ~Audio() override;
    static Audio& Current() { return Runtime::Current().Service<Audio>(); }

    /// Opens the default device. Having none is normal: the game goes on silently.
    void OpenDevice();
    /// Mixes into memory instead, for Render.
    void OpenLoopback();
    bool HasDevice() const { return device != nullptr; }
    /// The next frames of a loopback device at 44,100 Hz, as (left, right).
    std::vector<Vector2> Render(int frames);

    /// Plays from the end of the frame, where everything has moved. With every voice busy, the faintest one-shot gives
    /// way to a louder sound.
    void Start(Sound sound);
    void Stop(const AudioSource& source, bool alsoOneShots);
    bool IsPlaying(const AudioSource& source) const;
    void AddListener(AudioListener& listener);

    void PrepareDrawing() override;
    void Shutdown() override;

private:
    struct Voice {
        Sound sound;  ///< Without a clip while the voice is free.
        float gain = 0;
        bool waiting = false;  ///< Started in this frame, and to be played once it is drawn.
    };
    struct Placement {
        float gain;
        Vector3 direction{};  ///< As the listener sees it; zero for a sound without position.
    };

    Placement Place(Sound& sound) const;
    int FindVoice(float gain) const;
    void Steer(int voice);
    void Free(int voice);

    std::unique_ptr<AudioDevice> device;
    std::vector<Voice> voices;
    std::vector<Ref<AudioListener>> listeners;
};

}  // namespace Torvane::Engine
