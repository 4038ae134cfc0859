#pragma once

#include "game/presentation/Renderer.h"

namespace Torvane {

/// The flames, and the food that lies on them.
class RendererEntityCampfire final : public Renderer {
public:
    static void Describe(Fields<RendererEntityCampfire>& fields);

    void Render(NetworkedEntity& networkedEntity) override;

private:
    std::vector<Ref<GameObject>> clientFXs;  ///< The server's copy does without these.
    Ref<GameObject> coockingItem;
    Ref<Transform> coockingItemTrans;
    double nextUpdateTime = 0;
    std::uint8_t slotItemID = 0;  ///< Of the food shown.
};

}  // namespace Torvane
