/*
 * Hands the general render call on to vehicle visuals and gives them a shared glide step.
 */
#include "game/presentation/vehicles/RendererEntityVehicle.h"

#include "game/entity/vehicles/NetworkedEntityVehicle.h"

namespace Torvane {
namespace {

constexpr float kGlideRate = 15;  ///< Per second.

}  // namespace

void RendererEntityVehicle::Render(NetworkedEntity& networkedEntity) {
    // A cast to a reference throws std::bad_cast if the entity is no vehicle.
    RenderEntityVehicle(dynamic_cast<NetworkedEntityVehicle&>(networkedEntity));
}

// A frame of 0.02 s covers 0.3 of the way; from 1/15 s on, the whole way.
float RendererEntityVehicle::GlideStep() { return Clamp01(Time::Delta() * kGlideRate); }

}  // namespace Torvane
