/*
 * Runs one OpenAL source per voice on a device and context that the object owns. Both ways of
 * opening go through Open, and differ in the device and its attributes. OpenAL calls act on the
 * current context, so methods that work on a voice get its source through Source, which switches
 * context if need be. A clip is uploaded at its first Load, and its buffer is kept until the
 * device is destroyed.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/base/Log.h"
#include "engine/base/QuietLibraries.h"

namespace Torvane::Engine {
namespace {

/// Sounds that pile up past full scale are turned down smoothly instead of clipping, whatever the device's format.
constexpr int kLimiter = ALC_OUTPUT_LIMITER_SOFT;

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
    // Without a sound card, the system's libraries print a page of complaints.
    std::unique_ptr<AudioDevice> opened;
    {
        const QuietLibraries quiet;
        constexpr int kAttributes[] = {kLimiter, ALC_TRUE, 0};
        opened = Open(alcOpenDevice(nullptr), kAttributes);
    }

    if (!opened) Log::Info("There is no sound device; the game goes on silently.");
    return opened;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
    // Pairs of key and value, ended by a zero. Stereo floats make each frame the two numbers that
    // Render stores as a Vector2.
    constexpr int kFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               44100,
                               kLimiter,
                               ALC_TRUE,
                               0};
    return Open(alcLoopbackOpenDeviceSOFT(nullptr), kFormat);
}

// Takes over the device: it ends up in the returned object, or is closed here if no context can be
// made. Null is passed on from a failed opening.
std::unique_ptr<AudioDevice> AudioDevice::Open(ALCdevice* device, const int* attributes) {
    if (!device) return nullptr;
    if (ALCcontext* context = alcCreateContext(device, attributes)) {
        return std::unique_ptr<AudioDevice>(new AudioDevice(device, context));
    }
    alcCloseDevice(device);
    return nullptr;
}

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context) : device(device), context(context) {
    alcMakeContextCurrent(context);
    // Turns off OpenAL's own falloff, which would otherwise come on top of the gain given to
    // Steer.
    alDistanceModel(AL_NONE);
    alGenSources(kVoices, sources.data());
}

// The order matters: OpenAL does not delete a buffer that a source still uses, and needs the
// context for both. The context is then released before it is destroyed, and the device is closed
// last.
AudioDevice::~AudioDevice() {
    alcMakeContextCurrent(context);
    alDeleteSources(kVoices, sources.data());
    for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

unsigned AudioDevice::Source(int voice) const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    return sources[voice];
}

void AudioDevice::SetMasterGain(float gain) {
    // Called only to make the context current; the listener's gain belongs to the context, not to
    // a voice.
    Source(0);
    alListenerf(AL_GAIN, gain);
}

void AudioDevice::Load(int voice, const Asset<AudioClip>& clip, bool loop) {
    const unsigned source = Source(voice);
    Buffer& buffer = buffers[clip.Get()];
    // A new entry has no clip yet, which marks it as not uploaded.
    if (!buffer.clip) {
        buffer.clip = clip;
        alGenBuffers(1, &buffer.name);
        const auto size = static_cast<int>(clip->samples.size() * sizeof(std::int16_t));
        alBufferData(buffer.name, AL_FORMAT_MONO16, clip->samples.data(), size, clip->sampleRate);
    }
    alSourcei(source, AL_BUFFER, static_cast<int>(buffer.name));
    alSourcei(source, AL_LOOPING, loop);
}

void AudioDevice::Steer(int voice, float gain, float pitch, Vector3 direction) {
    const unsigned source = Source(voice);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    // The listener is left at the origin, so this position acts as a direction, and zero is heard
    // from the middle.
    alSource3f(source, AL_POSITION, direction.x, direction.y, -direction.z);  // OpenAL is right-handed.
}

void AudioDevice::Play(int voice) { alSourcePlay(Source(voice)); }

// Also valid for a source that was never played, on which it has no effect.
void AudioDevice::Stop(int voice) { alSourceStop(Source(voice)); }

// False both before Play and after the end, so the caller must tell the two apart.
bool AudioDevice::IsPlaying(int voice) const {
    int state = 0;
    alGetSourcei(Source(voice), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Only for a loopback device. Each call moves the mix on by `frames`.
std::vector<Vector2> AudioDevice::Render(int frames) {
    std::vector<Vector2> mixed(frames);
    alcRenderSamplesSOFT(device, mixed.data(), frames);
    return mixed;
}

}  // namespace Torvane::Engine
