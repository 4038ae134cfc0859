#pragma once

#include "engine/audio/AudioClip.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Torvane::Engine {

/// A fixed number of voices on an OpenAL device. Distance is the caller's business: the device only pans.
class AudioDevice {
public:
    static constexpr int kVoices = 64;

    /// Null when there is no such device.
    static std::unique_ptr<AudioDevice> OpenDefault();
    static std::unique_ptr<AudioDevice> OpenLoopback();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void SetMasterGain(float gain);
    void Load(int voice, const Asset<AudioClip>& clip, bool loop);
    void Steer(int voice, float gain, float pitch, Vector3 direction);
    void Play(int voice);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    std::vector<Vector2> Render(int frames);

private:
    struct Buffer {
        Asset<AudioClip> clip;  ///< Held, so that its address names no other.
        unsigned name = 0;
    };

    AudioDevice(ALCdevice_struct* device, ALCcontext_struct* context);
    static std::unique_ptr<AudioDevice> Open(ALCdevice_struct* device, const int* attributes);
    /// Makes the context current, since each runtime may have its own.
    unsigned Source(int voice) const;

    ALCdevice_struct* device;
    ALCcontext_struct* context;
    std::array<unsigned, kVoices> sources{};
    std::unordered_map<const AudioClip*, Buffer> buffers;
};

}  // namespace Torvane::Engine
