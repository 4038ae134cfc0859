#include "game/presentation/RendererEntityVehicleFlight.h"

#include "game/entity/NetworkedEntity.h"

namespace Torvane {
namespace {

constexpr float kGlideRate = 15;         ///< Per second.
constexpr float kJumpDistance = 50;      ///< Further behind than this, the plane has just been put on its course.
constexpr float kPropellerSpeed = 1900;  ///< Degrees a second.

}  // namespace

void RendererEntityVehicleFlight::Describe(Engine::Fields<RendererEntityVehicleFlight>& fields) {
    fields.Inherit<Renderer>();
    fields("propellers", &RendererEntityVehicleFlight::propellers);
}

void RendererEntityVehicleFlight::Render(NetworkedEntity& networkedEntity) {
    const Vector3 shown = GetTransform().Position();
    const Vector3 target = networkedEntity.GetPos();
    GetTransform().SetPose(
        Distance(shown, target) > kJumpDistance ? target : Lerp(shown, target, Time::Delta() * kGlideRate),
        Euler(0, networkedEntity.dataContainer.entityData.rot.y, 0));

    if (networkedEntity.IsServer()) return;
    for (const auto& propeller : propellers) propeller->Rotate({0, 0, kPropellerSpeed * Time::Delta()});
}

}  // namespace Torvane
