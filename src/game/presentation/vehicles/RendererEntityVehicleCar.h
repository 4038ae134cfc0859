#pragma once

#include "game/presentation/vehicles/RendererEntityVehicle.h"

#include <optional>

namespace Torvane::Engine {
class AudioSource;
}

namespace Torvane {

struct EntityUniversalData;

/// The car's visual: it glides after the replicated pose, and takes the engine's note and the turning of the wheels
/// from its own motion. A damaged car smokes, then burns.
class RendererEntityVehicleCar final : public RendererEntityVehicle {
public:
    static void Describe(Fields<RendererEntityVehicleCar>& fields);

    void Awake() override;

private:
    void RenderEntityVehicle(NetworkedEntityVehicle& entityVehicle) override;
    /// Positions reach a client in uneven steps, which a rider's camera would show as judder. Gives a point that
    /// keeps up with them at an even pace.
    Vector3 Steady(Vector3 replicated);
    /// `travel` is this frame's, in the car's own axes; `turn` is in degrees to the right.
    void RenderMotion(Vector3 travel, float turn);
    void RenderDamage(const EntityUniversalData& state) const;
    void RotateWheel(Transform& wheel, float distance) const;
    /// Points the wheel that many degrees to the right, however far it has rolled.
    static void TurnWheel(Transform& wheel, float steeringAngle);

    Ref<GameObject> body;  ///< All that gives way to the wreck.
    Ref<Transform> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    Ref<Engine::AudioSource> engineAudio;
    float maxPitch = 2;
    float minPitch = 0.5f;
    float maxVolume = 1;
    float minVolume = 0.3f;
    float wheelRadius = 0.3f;
    Ref<GameObject> smoke, fire;

    std::optional<Vector3> steadyPosition;
    Vector3 steadyVelocity{};
    float shownSteering = 0;  ///< Degrees.
};

}  // namespace Torvane
