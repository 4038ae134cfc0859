#pragma once

#include "game/presentation/Renderer.h"

namespace Torvane {

class NetworkedEntityVehicle;

/// The visual of a vehicle. It carries the seats, so it follows the vehicle on the server too.
class RendererEntityVehicle : public Renderer {
public:
    void Render(NetworkedEntity& networkedEntity) final;

protected:
    virtual void RenderEntityVehicle(NetworkedEntityVehicle& entityVehicle) = 0;
    /// The share of the way to the replicated pose that this frame covers.
    static float GlideStep();
};

}  // namespace Torvane
