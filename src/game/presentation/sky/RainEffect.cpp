/*
 * Turns the rain's intensity into a particle rate and a volume each frame. With a sky clock set,
 * Update moves the intensity itself; without one, it uses whatever was last written to the public
 * field, as DayNightCycle does. Particles and sound are each optional.
 */
#include "game/presentation/sky/RainEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/core/LayerManager.h"
#include "game/presentation/sky/DayNightCycleV2.h"

namespace Torvane {
namespace {

constexpr float kSecondsToSetIn = 12;
constexpr float kHighestRoof = 30;
constexpr float kVolumeOutside = 0.6f;
constexpr float kVolumeInside = 0.25f;

// Looks straight up from the main camera. Only colliders on PostProcessingLayer within 30 units
// count as a roof, and without a camera nothing does.
bool IsCameraSheltered() {
    const Ref<Engine::Camera> camera = Engine::Camera::Main();
    return camera && Engine::Physics::Raycast(camera->GetTransform().Position(), kUp, kHighestRoof,
                                              LayerMask::Of(LayerManager::PostProcessingLayer));
}

}  // namespace

void RainEffect::Describe(Fields<RainEffect>& fields) {
    fields("intensity", &RainEffect::intensity);
    fields("fullRate", &RainEffect::fullRate);
    fields("dayNightCycle", &RainEffect::dayNightCycle);
}

void RainEffect::Awake() {
    drops = GetComponent<Engine::ParticleSystem>();
    sound = GetComponent<Engine::AudioSource>();
}

void RainEffect::Update() {
    if (dayNightCycle) {
        const float target = dayNightCycle->weatherType == WeatherType::RAIN ? 1 : 0;
        // An even pace: 12 seconds from dry to full rain, and as long back.
        intensity = MoveTowards(intensity, target, Time::Delta() / kSecondsToSetIn);
    }
    // The intensity is tested first, which spares the raycast in dry weather.
    const bool sheltered = intensity > 0 && IsCameraSheltered();
    if (drops) drops->rate = sheltered ? 0 : fullRate * intensity;
    if (!sound) return;
    sound->volume = intensity * (sheltered ? kVolumeInside : kVolumeOutside);
    if (intensity <= 0) return sound->Stop();
    // Started only when silent, so the sound is not restarted every frame.
    if (!sound->IsPlaying()) sound->Play();
}

}  // namespace Torvane
