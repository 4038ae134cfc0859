#pragma once

#include "game/presentation/Renderer.h"

namespace Torvane {

/// The supply crate: under its parachute until it lands, gliding after the replicated pose on a client.
class RendererEntityAirDrop final : public Renderer {
public:
    static void Describe(Fields<RendererEntityAirDrop>& fields);

    void Render(NetworkedEntity& networkedEntity) override;

private:
    Ref<GameObject> parachute;
};

}  // namespace Torvane
