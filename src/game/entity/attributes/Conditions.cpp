/*
 * Advances blood, radiation dose and body temperature by the configured tick length on each
 * update. Restore works against that drift and stops at the healthy end: 100 blood, 0 dose or 37
 * degrees.
 */
#include "game/entity/attributes/Conditions.h"

#include "game/core/Prelude.h"
#include "game/core/app/Settings.h"

namespace Torvane {
namespace {

constexpr float kFullBlood = 100;
constexpr float kHeaviestHitWithoutWound = 10;
constexpr float kNormalTemperature = 37;
constexpr float kHypothermia = 35;

float TickLength() { return Settings::GetInstance().TickrateDelta; }

}  // namespace

void Bleeding::UpdateAttribute() {
    if (!isBleeding) return;
    health -= bleedingRate * TickLength();
    if (health <= 0) Log::Debug("Player has bled out!");
}

void Bleeding::Restore(float amount) {
    isBleeding = false;
    health = std::min(health + amount, kFullBlood);
}

void Bleeding::StartBleeding(float damage) {
    // A hit of exactly 10 opens no wound. Once open, it bleeds until Restore; further hits do not
    // speed it up.
    if (damage > kHeaviestHitWithoutWound) isBleeding = true;
}

void Radiation::UpdateAttribute() {
    radiationLevel += TickLength();
    if (radiationLevel >= maxRadiation) Log::Debug("Player is taking radiation damage!");
}

void Radiation::Restore(float amount) { radiationLevel = std::max(radiationLevel - amount, 0.0f); }

void Radiation::Consume(float amount) { radiationLevel = std::min(radiationLevel + amount, maxRadiation); }

void Temperature::UpdateAttribute() {
    if (environmentTemperature >= freezingThreshold) return;
    // The loss grows with the cold: at -10 degrees and a threshold of 0, ten degrees per second of
    // tick length.
    bodyTemperature -= (freezingThreshold - environmentTemperature) * TickLength();
    if (bodyTemperature < kHypothermia) Log::Debug("Player is freezing!");
}

void Temperature::Restore(float amount) { bodyTemperature = std::min(bodyTemperature + amount, kNormalTemperature); }

// The floor is the freezing threshold, not the hypothermia mark.
void Temperature::Consume(float amount) { bodyTemperature = std::max(bodyTemperature - amount, freezingThreshold); }

}  // namespace Torvane
