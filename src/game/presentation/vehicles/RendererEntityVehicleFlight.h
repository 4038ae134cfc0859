#pragma once

#include "game/presentation/vehicles/RendererEntityVehicle.h"

namespace Torvane {

/// The drop plane's visual: it glides after the replicated position and turns its propellers.
class RendererEntityVehicleFlight final : public RendererEntityVehicle {
public:
    static void Describe(Engine::Fields<RendererEntityVehicleFlight>& fields);

private:
    void RenderEntityVehicle(NetworkedEntityVehicle& entityVehicle) override;

    std::vector<Ref<Transform>> propellers;
};

}  // namespace Torvane
