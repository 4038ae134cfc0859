#pragma once

#include "game/presentation/Renderer.h"

namespace Torvane {

/// The drop plane's visual, which carries its seats: it glides after the replicated position and turns its propellers.
class RendererEntityVehicleFlight final : public Renderer {
public:
    static void Describe(Engine::Fields<RendererEntityVehicleFlight>& fields);

    void Render(NetworkedEntity& networkedEntity) override;

private:
    std::vector<Ref<Transform>> propellers;
};

}  // namespace Torvane
