#pragma once

#include "game/presentation/Renderer.h"

namespace Torvane {

namespace Engine {
class MeshRenderer;
}

/// The wall of the safe zone, sized to its replicated diameter.
class RendererEntitySaveZone final : public Renderer {
public:
    static void Describe(Fields<RendererEntitySaveZone>& fields);

    void Awake() override;
    void Render(NetworkedEntity& networkedEntity) override;

private:
    Ref<Engine::MeshRenderer> meshRenderer;  ///< Hidden until the size is known.
    bool initDone = false;
};

}  // namespace Torvane
