#pragma once

#include <span>

#include "game/online/UserInventory.h"

namespace Torvane {

/// The main menu's figure, which wears the account's equipped character skin and can be turned.
class PlayerLobbyRenderer final : public Engine::Component {
public:
    static void Describe(Fields<PlayerLobbyRenderer>& fields);

    void Start() override;
    void Update() override;
    void OnDestroy() override { Destroy(player); }

    /// Shows the first equipped character among the entries, or else the default look.
    void Redraw(std::span<const UserInventory> userInventories);

private:
    void SpawnPlayer(int skinID);

    Asset<Template> playerRenderPrefab;
    std::vector<Ref<Transform>> playerSlots;
    float speedRot = 5;  ///< Degrees a frame at full input.

    Ref<GameObject> player;
    int wornSkinID = 0;
    RoutineHandle firstRequest;
};

}  // namespace Torvane
