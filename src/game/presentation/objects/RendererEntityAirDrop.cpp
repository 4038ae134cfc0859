/*
 * Follows the entity's state in a fixed order: nothing happens while the state is null, the
 * parachute is switched on server and client alike, and then a client alone eases its transform
 * toward the synced pose.
 */
#include "game/presentation/objects/RendererEntityAirDrop.h"

#include "game/entity/objects/NetworkedEntityAirDrop.h"

namespace Torvane {
namespace {

constexpr float kGlideRate = 15;

}  // namespace

void RendererEntityAirDrop::Describe(Fields<RendererEntityAirDrop>& fields) {
    fields.Inherit<Renderer>();
    fields("parachute", &RendererEntityAirDrop::parachute);
}

void RendererEntityAirDrop::Render(NetworkedEntity& networkedEntity) {
    const auto& crate = dynamic_cast<NetworkedEntityAirDrop&>(networkedEntity);
    const EntityUniversalData& state = crate.dataContainer.entityData;
    if (state.IsNull()) return;
    if (parachute) parachute->SetActive(state.stateID != NetworkedEntityAirDrop::kLanded);
    if (crate.IsServer()) return;

    Transform& transform = GetTransform();
    // At 60 frames a second this is 15 / 60 = 0.25, a quarter of the remaining gap.
    const float step = Time::Delta() * kGlideRate;
    transform.SetPose(Lerp(transform.Position(), crate.syncPos, step),
                      Lerp(transform.Rotation(), Euler(crate.syncRot), step));
}

}  // namespace Torvane
