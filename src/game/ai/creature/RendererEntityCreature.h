#pragma once

#include "game/presentation/Renderer.h"
#include "game/presentation/rig/AudioPlaySystem.h"

namespace Torvane::Engine {
class Animator;
struct RaycastHit;
}  // namespace Torvane::Engine

namespace Torvane {

class NetworkedEntityCreature;
class NetworkedEntityLiving;

/// An animal's visual. On the server it is also where a bite is resolved: by a short ray from the head.
class RendererEntityCreature final : public Renderer {
public:
    static void Describe(Engine::Fields<RendererEntityCreature>& fields);

    void Awake() override;
    void Start() override;
    void Render(NetworkedEntity& networkedEntity) override;
    void RenderAction(NetworkedEntity& networkedEntity, std::uint16_t actionID) override;

private:
    void AimHead(NetworkedEntityLiving& entity) const;
    void SetDead(NetworkedEntityLiving& entity);
    void Attack(NetworkedEntityCreature& attacker) const;
    static void Bite(NetworkedEntityCreature& attacker, NetworkedEntityLiving& victim, const Engine::RaycastHit& hit);

    std::vector<std::string> attackAnimations{"Attack1", "Attack2", "Attack3"};
    Ref<Transform> cameraHolder;  ///< Optional: the point of the model that the camera root keeps to.
    Ref<Engine::Animator> animator;
    Ref<Engine::AudioSource> audioSource;  ///< Its voice, which is often the first warning that a player gets.
    AudioPlaySystem audioPlaySystemIdle;
    AudioPlaySystem audioPlaySystemAttack;
};

}  // namespace Torvane
