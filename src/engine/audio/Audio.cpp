/*
 * Each entry of `voices` describes what the device voice of the same number holds. Start only
 * loads a sound and marks it as waiting; the next PrepareDrawing places and plays it, steers those
 * already playing and frees those that have ended. Without a device `voices` is empty, so the
 * loops over it do nothing.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace Torvane::Engine {
namespace {

constexpr float kInaudible = 1e-3f;

// Falls off as the inverse of the distance, then fades to zero over the outer half of the range.
// With distances 3 and 80, a sound at 60 gets 3/60 = 0.05, halved by the fade to 0.025.
float Attenuation(const AudioSettings& settings, float distance) {
    const float spread = distance <= settings.minDistance ? 1 : settings.minDistance / distance;
    return spread * (1 - InverseLerp(settings.maxDistance / 2, settings.maxDistance, distance));
}

}  // namespace

// Defined here, where AudioDevice is a complete type, as the `unique_ptr` to it requires.
Audio::Audio() = default;
Audio::~Audio() = default;

void Audio::OpenDevice() {
    device = AudioDevice::OpenDefault();
    voices.assign(device ? AudioDevice::kVoices : 0, {});
}

void Audio::OpenLoopback() {
    device = AudioDevice::OpenLoopback();
    voices.assign(device ? AudioDevice::kVoices : 0, {});
}

std::vector<Vector2> Audio::Render(int frames) {
    return device ? device->Render(frames) : std::vector<Vector2>(frames);
}

void Audio::Start(Sound sound) {
    if (!device || !sound.clip) return;
    // Only a guess: what is made in this frame may not yet be where it will be drawn.
    const float gain = Place(sound).gain;
    // Infinity lets a source's main clip displace any one-shot, however loud.
    const int voice = FindVoice(sound.oneShot ? gain : INFINITY);
    if (voice < 0) return;
    // The voice must be stopped before loading, because OpenAL refuses to change the buffer of a
    // playing source.
    Free(voice);
    device->Load(voice, sound.clip, sound.loop);
    voices[voice] = {.sound = std::move(sound), .gain = gain, .waiting = true};
}

void Audio::Stop(const AudioSource& source, bool alsoOneShots) {
    for (int voice = 0; voice < std::ssize(voices); ++voice) {
        const Sound& sound = voices[voice].sound;
        if (sound.source == &source && (alsoOneShots || !sound.oneShot)) Free(voice);
    }
}

bool Audio::IsPlaying(const AudioSource& source) const {
    return std::ranges::any_of(
        voices, [&](const Voice& voice) { return voice.sound.source == &source && !voice.sound.oneShot; });
}

void Audio::AddListener(AudioListener& listener) {
    // Removing the listener first keeps it from being listed twice when it is enabled again, and
    // moves it to the front.
    std::erase_if(listeners, [&](const Ref<AudioListener>& each) { return !each || each == &listener; });
    listeners.insert(listeners.begin(), listener);
}

void Audio::PrepareDrawing() {
    if (!device) return;
    // Decibels to a factor: -20 gives 0.1, and negative infinity gives 0.
    const float master = std::pow(10.0f, AudioMixer::Current().GetFloat(AudioMixer::kMasterVolume) / 20);
    device->SetMasterGain(std::isfinite(master) ? master : 0);
    for (int voice = 0; voice < std::ssize(voices); ++voice) {
        if (!voices[voice].sound.clip) continue;
        // A waiting voice is not playing on the device yet, and would be mistaken here for one
        // that has ended.
        if (!voices[voice].waiting) {
            device->IsPlaying(voice) ? Steer(voice) : Free(voice);
            continue;
        }
        // A sound begins as the frame that asked for it is drawn, from where its source is then.
        Steer(voice);
        voices[voice].waiting = false;
        // Only one-shots are dropped for being too faint; other sounds may come within earshot
        // later.
        if (voices[voice].sound.oneShot && voices[voice].gain < kInaudible) {
            Free(voice);
        } else {
            device->Play(voice);
        }
    }
}

void Audio::Shutdown() {
    voices.clear();
    device.reset();
}

Audio::Placement Audio::Place(Sound& sound) const {
    // When there is no source, the settings and position already in the sound stand.
    if (sound.source) {
        sound.settings = *sound.source;
        sound.position = sound.source->GetTransform().Position();
    }
    Vector3 offset = sound.position;
    // With no enabled listener, the offset stays the world position, as if the ears were at the
    // origin.
    const auto ears =
        std::ranges::find_if(listeners, [](const auto& each) { return each && each->IsActiveAndEnabled(); });
    if (ears != listeners.end()) {
        const Transform& head = (*ears)->GetTransform();
        offset = head.InverseTransformDirection(sound.position - head.Position());
    }
    const AudioSettings& settings = sound.settings;
    const float gain =
        settings.volume * sound.scale * Lerp(1, Attenuation(settings, Length(offset)), settings.spatialBlend);
    // Leaning a partly placed sound towards the front narrows it.
    return {gain, settings.spatialBlend > 0 ? Lerp(kForward, Normalized(offset), settings.spatialBlend) : kZero};
}

// A free voice wins at once. Otherwise `gain` sinks to that of each candidate, so the faintest
// one-shot remains: for 0.3 against 0.5, 0.2 and 0.1, the last. Returns -1 if none may give way.
int Audio::FindVoice(float gain) const {
    int faintest = -1;
    for (int voice = 0; voice < std::ssize(voices); ++voice) {
        if (!voices[voice].sound.clip) return voice;
        if (voices[voice].sound.oneShot && voices[voice].gain <= gain) {
            faintest = voice;
            gain = voices[voice].gain;
        }
    }
    return faintest;
}

void Audio::Steer(int voice) {
    const Placement placement = Place(voices[voice].sound);
    voices[voice].gain = placement.gain;
    device->Steer(voice, placement.gain, voices[voice].sound.settings.pitch, placement.direction);
}

void Audio::Free(int voice) {
    device->Stop(voice);
    voices[voice] = {};
}

}  // namespace Torvane::Engine
