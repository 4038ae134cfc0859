#pragma once

#include "game/presentation/Renderer.h"

namespace Torvane {
namespace Engine {
struct AudioClip;
}

class NetworkedEntityBuilding;

/// Swings a building's door, whose collider goes with it, and scatters it when it is blown in.
class RendererEntityBuilding final : public Renderer {
public:
    static void Describe(Fields<RendererEntityBuilding>& fields);

    void Awake() override { currentDoorVec = doorClosedVec; }
    void Render(NetworkedEntity& networkedEntity) override;

    /// The door has been opened or closed.
    void OnDoorEvent(const NetworkedEntityBuilding& entityBuilding);
    /// The door's hit points have changed.
    void OnDoorHPEvent(const NetworkedEntityBuilding& entityBuilding);

private:
    /// Throws the door's parts about, once.
    void ApplyDamage();

    Ref<GameObject> door;
    Ref<GameObject> doorPivot;
    Vector3 doorOpenedVec{};  ///< The pivot's Euler angles, like the next two.
    Vector3 doorClosedVec{};
    Vector3 currentDoorVec{};
    std::vector<Ref<GameObject>> doorParts;
    float explosionForce = 500;
    float explosionRadius = 5;
    bool isDestroyed = false;
    Asset<Engine::AudioClip> audioClipDoor;
    bool isShown = false;  ///< Until then a door that stands open has not just been opened.
};

}  // namespace Torvane
