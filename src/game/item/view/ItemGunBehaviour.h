#pragma once

#include "game/item/view/ItemWeaponBehaviour.h"

namespace Torvane::Engine {
class ParticleSystem;
}

namespace Torvane {

class ItemGun;
class NetworkedEntityHumanoid;

/// How one scope sits on one gun.
struct ScopeData {
    static void Describe(Engine::Fields<ScopeData>& fields);

    std::uint8_t GetID() const { return scopeID; }
    Vector3 GetAimPos() const { return aimPos; }
    Vector3 GetOffset() const { return offset; }

    std::uint8_t scopeID = 0;
    Vector3 aimPos{};  ///< Replaces the gun's aiming offset.
    Vector3 offset{};  ///< The scope's position on the gun.
};

/// The view of a gun. It makes the shots that `ItemGun` decides on, with their flash, sound and spread, and wears the
/// stack's scope and skin.
class ItemGunBehaviour final : public ItemWeaponBehaviour {
public:
    static void Describe(Engine::Fields<ItemGunBehaviour>& fields);

    void Start() override;
    void Update() override;
    void UpdateStackData(const ItemUniversalData& stack) override;
    void PlayShootFX(NetworkedEntityLiving& attacker, Vector3 direction) override;
    /// "insert_mag", "take_mag" and "recharge" have sounds.
    void PlaySound(std::string_view soundType) override;

    /// The spread of the holder's next shot.
    float GetAccuracy(const NetworkedEntityHumanoid& humanoid) const;
    void TryToSpawnShell();
    /// Called in every tick in which the trigger is pulled on an empty gun; clicks once a pull.
    void DryFire();
    const ItemGun* GetItemGun() const;
    Vector3 GetForce() const { return Origin().Forward() * force; }

    /// Mounts that scope in place of the present one; 0 for none.
    void SetScope(std::uint8_t id);
    /// Shortens a magnifying scope, so that the eye sees more through it. Onlookers see it at its full length.
    void SetScopeScale(float scale) const;
    std::uint8_t GetScopeID() const { return scopeID; }
    /// Null when the gun has no place for that scope.
    const ScopeData* GetScopeData(std::uint8_t id) const;
    Vector3 GetAimPos() const { return GetAimPosWithOffset(aimingOffset); }
    /// The mounted scope's aiming position, or without one `offset`.
    Vector3 GetAimPosWithOffset(Vector3 offset) const;

    Routine SetSkinDelayed(std::uint16_t id);

    Ref<Engine::ParticleSystem> shellSpawner;
    Asset<Template> muzzleFlashPrefab;
    float scaleMin = 1;  ///< Of the flash.
    float scaleMax = 1;
    float force = 1;
    float spreadLevel = 0;  ///< Grows with a client's shots and recovers with time.
    Asset<Engine::AudioClip> insertMag;
    Asset<Engine::AudioClip> removeMag;
    Asset<Engine::AudioClip> audioClipRecharge;
    Asset<Engine::AudioClip> audioClipDryFire;
    Asset<Engine::AudioClip> audioClipShell;  ///< Of an ejected case that reaches the ground.
    std::vector<ScopeData> scopesData;
    std::uint8_t scopeID = 0;

    /// The kick that the rig gives the gun. The rotations are degrees per unit of its backward offset.
    Vector3 knockBackStrength{};
    float knockBackSpeed = 8;
    float knockBackRotXMin = 8;
    float knockBackRotXMax = 15;
    float knockBackRotYMin = 8;
    float knockBackRotYMax = 15;
    float knockBackRotZMin = 8;
    float knockBackRotZMax = 15;
    float knockBackMulAim = 0.2f;
    /// How quickly the rig moves the gun between poses, per second.
    float lerpSpeed = 8;
    float lerpSpeedSwing = 8;

private:
    void ShowShot();
    void ShowMuzzleFlash();
    void HandleShutterIK() const;
    /// Hides what would stand in the view through the scope.
    void ClearSightLine(float scopeScale) const;
    void ReplaceModel(const Asset<Template>& model);
    /// Instantiates a part under the view, on the view's side.
    GameObject& Mount(const Asset<Template>& part) const;
    bool IsServerCopy() const;

    Ref<GameObject> _muzzleFlash;
    Ref<GameObject> scopeGM;
    double lastDryFireTime = -INFINITY;
};

}  // namespace Torvane
