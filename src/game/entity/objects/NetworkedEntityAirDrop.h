#pragma once

#include "game/entity/NetworkedEntityLiving.h"

namespace Torvane {

/// The supply crate: it hangs where the plane left it, falls, and scatters its kit when it is broken.
class NetworkedEntityAirDrop final : public NetworkedEntityLiving {
public:
    static constexpr std::uint8_t kLanded = 1;  ///< The state id once it is down.

    static void Describe(Engine::Fields<NetworkedEntityAirDrop>& fields);

    void Start() override;
    void Update() override;
    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;
    void OnDeath(const DamageEvent& damageSource) override;

    /// Server: after `delay` seconds lets the crate fall, with `value` as its landed state. Start it on the crate.
    Routine SetGrounded(std::uint8_t value, float delay);

    /// Client: the last replicated pose, which the renderer glides to.
    Vector3 syncPos{};
    Vector3 syncRot{};

private:
    void PublishPose();

    std::uint8_t isGrounded = 0;
    float groundCheckDistance = 0.3f;
    Ref<Engine::Rigidbody> rb;
};

}  // namespace Torvane
