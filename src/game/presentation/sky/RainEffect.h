#pragma once

#include "game/core/Prelude.h"

namespace Torvane {
namespace Engine {
class AudioSource;
class ParticleSystem;
}  // namespace Engine

class DayNightCycleV2;

/// The drops and the sound of rain around the camera. No drops fall while the camera is under a roof.
class RainEffect final : public Engine::Component {
public:
    static void Describe(Fields<RainEffect>& fields);

    void Awake() override;
    void Update() override;

    float intensity = 0;  ///< 0..1.

private:
    Ref<DayNightCycleV2> dayNightCycle;  ///< When set, the intensity follows its weather.
    Ref<Engine::ParticleSystem> drops;
    Ref<Engine::AudioSource> sound;
    float fullRate = 1800;  ///< Drops a second at intensity 1.
};

}  // namespace Torvane
