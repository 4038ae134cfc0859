/*
 * On a client with a valid state, moves the wall straight to the replicated centre and eases its
 * width toward the replicated size.
 */
#include "game/presentation/objects/RendererEntitySaveZone.h"

#include "engine/graphics/MeshRenderer.h"
#include "game/entity/NetworkedEntity.h"

namespace Torvane {
namespace {

constexpr float kModelDiameter = 200;
constexpr float kResizeRate = 5;

}  // namespace

void RendererEntitySaveZone::Describe(Fields<RendererEntitySaveZone>& fields) {
    fields.Inherit<Renderer>();
    fields("meshRenderer", &RendererEntitySaveZone::meshRenderer);
}

void RendererEntitySaveZone::Awake() {
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

void RendererEntitySaveZone::Render(NetworkedEntity& networkedEntity) {
    const EntityUniversalData& state = networkedEntity.dataContainer.entityData;
    if (networkedEntity.IsServer() || state.IsNull()) return;
    Transform& transform = GetTransform();
    transform.SetPosition(state.pos);
    const float size = state.floatValue / kModelDiameter;
    // The first call uses a step of 1 and jumps to the full size, so the zone is not seen growing
    // from the template's scale. A floatValue of 100 gives 100 / 200 = 0.5 on x and z.
    transform.SetLocalScale(Lerp(transform.LocalScale(), {size, 1, size}, initDone ? Time::Delta() * kResizeRate : 1));
    if (!std::exchange(initDone, true) && meshRenderer) meshRenderer->SetEnabled(true);
}

}  // namespace Torvane
