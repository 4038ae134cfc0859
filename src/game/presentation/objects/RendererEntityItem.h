#pragma once

#include "game/presentation/Renderer.h"

namespace Torvane {

/// Shows a dropped stack as its item's model, laid along the slope of the ground.
class RendererEntityItem final : public Renderer {
public:
    void Render(NetworkedEntity& networkedEntity) override;

private:
    Ref<GameObject> itemGM;
};

}  // namespace Torvane
