#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

namespace Engine {
class Image;
}

/// The flash over the crosshair, and its sound, when a shot of the local player hits.
class HitmarkerController final : public Engine::Component {
public:
    enum class HitType { Hit, Kill };

    static void Describe(Fields<HitmarkerController>& fields);

    void Awake() override;
    void ShowHitmarker(HitType type);

private:
    Ref<Engine::Image> hitmarkerImage;
    float duration = 0.2f;  ///< Seconds.
    RoutineHandle currentRoutine;
};

}  // namespace Torvane
