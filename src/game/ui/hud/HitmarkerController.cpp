/*
 * Flashes an image and plays a sound for a hit, in red for a kill and white otherwise, and hides
 * the image again after the set duration.
 */
#include "game/ui/hud/HitmarkerController.h"

#include "engine/ui/Image.h"
#include "game/core/content/AssetsManager.h"

namespace Torvane {

void HitmarkerController::Describe(Fields<HitmarkerController>& fields) {
    fields("hitmarkerImage", &HitmarkerController::hitmarkerImage);
    fields("duration", &HitmarkerController::duration);
}

void HitmarkerController::Awake() { hitmarkerImage->SetEnabled(false); }

void HitmarkerController::ShowHitmarker(HitType type) {
    // Without this, the timer of an earlier hit would cut the new flash short.
    currentRoutine.Stop();
    hitmarkerImage->SetColor(type == HitType::Kill ? Color{1, 0, 0, 1} : Engine::kWhite);
    hitmarkerImage->SetEnabled(true);
    AssetsManager::GetInstance()->PlayHitMarker();
    currentRoutine = After(duration, [this] { hitmarkerImage->SetEnabled(false); });
}

}  // namespace Torvane
