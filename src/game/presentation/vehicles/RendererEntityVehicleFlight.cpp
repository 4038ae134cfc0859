/*
 * Glides the plane's visual after the vehicle's position, or jumps there when it is too far
 * behind, and spins the propellers on clients.
 */
#include "game/presentation/vehicles/RendererEntityVehicleFlight.h"

#include "game/entity/vehicles/NetworkedEntityVehicle.h"

namespace Torvane {
namespace {

constexpr float kJumpDistance = 50;      ///< Further behind than this, the plane has just been put on its course.
constexpr float kPropellerSpeed = 1900;  ///< Degrees a second.

}  // namespace

void RendererEntityVehicleFlight::Describe(Engine::Fields<RendererEntityVehicleFlight>& fields) {
    fields.Inherit<Renderer>();
    fields("propellers", &RendererEntityVehicleFlight::propellers);
}

void RendererEntityVehicleFlight::RenderEntityVehicle(NetworkedEntityVehicle& entityVehicle) {
    const Vector3 shown = GetTransform().Position();
    const Vector3 target = entityVehicle.GetPos();
    // With a glide step of 0.3, a plane 40 units behind moves 12, while one 60 behind is put on
    // the target at once. The heading is taken unsmoothed, and pitch and roll stay 0.
    GetTransform().SetPose(Distance(shown, target) > kJumpDistance ? target : Lerp(shown, target, GlideStep()),
                           Euler(0, entityVehicle.dataContainer.entityData.rot.y, 0));

    if (entityVehicle.IsServer()) return;
    // Scaled by the frame's time: 38 degrees in 0.02 s. Every entry in the list must be set.
    for (const auto& propeller : propellers) propeller->Rotate({0, 0, kPropellerSpeed * Time::Delta()});
}

}  // namespace Torvane
