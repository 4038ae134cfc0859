#pragma once

#include "game/core/Prelude.h"

namespace Torvane {
namespace Engine {
class PostProcessVolume;
}

/// Flashes the edges of the screen when the player is hurt or healed.
class VignetteEffectController final : public Engine::Component {
public:
    enum class VignetteEffectType { Damage, Heal, Kill };

    static void Describe(Fields<VignetteEffectController>& fields);

    void Start() override;

    /// Replaces a flash that is still showing.
    void PlayEffect(VignetteEffectType effectType);

private:
    Routine PlayVignette(Color color, float intensity, float duration);

    Ref<Engine::PostProcessVolume> volume;  ///< Any of the loaded scenes' unless one is authored.
    RoutineHandle currentRoutine;
};

}  // namespace Torvane
