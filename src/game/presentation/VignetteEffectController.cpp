/*
 * Flashes the vignette of one post-process volume, with one routine at a time. PlayEffect picks
 * the colour by effect type and starts PlayVignette, which sets the full strength, holds it and
 * fades it out.
 */
#include "game/presentation/VignetteEffectController.h"

#include "engine/graphics/PostProcessVolume.h"

namespace Torvane {
namespace {

/// By VignetteEffectType.
constexpr Color kFlashColors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
constexpr float kIntensity = 0.35f;
constexpr float kSmoothness = 0.4f;
constexpr float kHoldSeconds = 0.2f;
constexpr float kFadeSeconds = 0.2f;

}  // namespace

void VignetteEffectController::Describe(Fields<VignetteEffectController>& fields) {
    fields("volume", &VignetteEffectController::volume);
}

void VignetteEffectController::Start() {
    if (!volume) volume = Engine::Scenes::Current().FindAny<Engine::PostProcessVolume>();
    if (!volume) Log::Error("Global Volume with Vignette not found in the scene.");
}

void VignetteEffectController::PlayEffect(VignetteEffectType effectType) {
    if (!volume) return;
    // Two routines would write the same intensity, and the older one's fade would dim the new
    // flash.
    currentRoutine.Stop();
    currentRoutine = StartRoutine(PlayVignette(kFlashColors[static_cast<int>(effectType)], kIntensity, kHoldSeconds));
}

Routine VignetteEffectController::PlayVignette(Color color, float intensity, float duration) {
    volume->vignette = {color, intensity, kSmoothness};
    co_await WaitForSeconds(duration);
    // The volume can vanish during a wait, so it is checked again at each step. Halfway, at 0.1 s,
    // the intensity is 0.175.
    for (float faded = Time::Delta(); faded < kFadeSeconds && volume; faded += Time::Delta()) {
        volume->vignette.intensity = intensity * (1 - faded / kFadeSeconds);
        co_await NextFrame();
    }
    // The last step of the loop stays above zero, so the end is set explicitly.
    if (volume) volume->vignette.intensity = 0;
}

}  // namespace Torvane
