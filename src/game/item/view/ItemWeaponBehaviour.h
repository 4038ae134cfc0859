#pragma once

#include <string_view>
#include <vector>

#include "game/item/view/ItemBehaviour.h"

namespace Torvane::Engine {
struct AudioClip;
class AudioSource;
}  // namespace Torvane::Engine

namespace Torvane {

class ModelItemGun;
class NetworkedEntityLiving;

/// What the views of guns and melee weapons share: the held stack, the poses, and the making of a shot.
class ItemWeaponBehaviour : public ItemBehaviour {
public:
    static void Describe(Engine::Fields<ItemWeaponBehaviour>& fields);

    void Awake() override;

    /// Plays the attack along the unit vector `direction` and sends its bullets on their way.
    virtual void PlayShootFX(NetworkedEntityLiving& attacker, Vector3 direction) = 0;
    /// Answers an animation event.
    virtual void PlaySound(std::string_view soundType);

    Ref<ModelItemGun> GetModelItemGun() const;
    float GetAimingSmoothTime() const { return aimingSmoothTime; }
    Vector3 GetAimingOffset() const { return aimingOffset; }

    ItemUniversalData itemStack;
    std::uint16_t skinID = 0;
    double lastShootTime = 0;
    Ref<Engine::AudioSource> audioSource;  ///< The origin's. A server copy has none.
    std::vector<Asset<Engine::AudioClip>> shootClips;

    /// Poses of the item's holder relative to the eye; rotations are Euler degrees.
    Vector3 aimingOffset{};
    Vector3 aimBlockedOffset{};
    Vector3 aimBlockedOffsetRot{60, 0, 0};
    Vector3 runningOffsetPos{-0.1f, -0.3f, 0.2f};
    Vector3 runningOffsetRot{30, 60, -15};
    Vector3 swingOffsetPos{-0.1f, -0.3f, 0.2f};  ///< Where the item swings in from when it is drawn.
    Vector3 swingOffsetRot{30, 60, -15};
    float aimingSmoothTime = 15;

protected:
    void PlayShootClip() const;
    /// Returns the input frame that the shot belongs to, or 0 when this side does not play the attacker's frames. The
    /// server also keeps a player's shot, to match the hit reports against.
    std::uint32_t RegisterShot(NetworkedEntityLiving& attacker, std::uint8_t pellets) const;
    void FireBullet(NetworkedEntityLiving& attacker, Vector3 direction, std::uint32_t frameNumber) const;
};

}  // namespace Torvane
