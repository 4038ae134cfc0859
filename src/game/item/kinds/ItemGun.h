#pragma once

#include <vector>

#include "game/item/kinds/ItemEquipment.h"

namespace Torvane {

class ItemAmmo;

/// A firearm: decides when a shot is taken, a magazine or a shell loaded, a bolt or a pump worked.
///
/// The gun's whole state lies in its stack, so it travels through snapshots, drops and saves. The shot itself is made
/// by `ItemGunBehaviour` when the holder's renderer plays the attack action.
class ItemGun final : public ItemEquipment {
public:
    static void Describe(Engine::Fields<ItemGun>& fields);

    ItemUniversalData OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                   const InputFrameBase& inputFrame) const override;

    /// Whether a round can be fired without working a bolt or a pump first.
    bool IsCharged(const ItemUniversalData& stack) const;
    bool IsEmpty(const ItemUniversalData& stack) const { return stack.loadedBullets == 0; }
    /// The bolt or the pump is worked by hand after every shot.
    bool IsHandCycled() const { return isBolty || isShotgun; }
    std::uint16_t GetSkinID(const ItemUniversalData& stack) const { return stack.skinID; }
    /// The entity's first slot with rounds for this gun, or the empty stack.
    const ItemUniversalData& GetAmmoStack(NetworkedEntity& entity) const;

    float GetBulletSpeed() const { return bulletSpeed; }
    float GetBulletSpreadBase() const { return bulletSpreadBase; }
    float GetBulletSpreadNotAiming() const { return bulletSpreadNotAiming; }
    float GetBulletSpreadRunning() const { return bulletSpreadRunning; }
    float GetBulletSpreadFalling() const { return bulletSpreadFalling; }
    float GetMaxSpreadLevel() const { return maxSpreadLevel; }
    float GetSpreadIncreaseAmount() const { return spreadIncreaseAmount; }
    float GetSpreadRecoveryRate() const { return spreadRecoveryRate; }
    /// Null for a gun that names no ammunition.
    const ItemAmmo* GetItemAmmo() const;

    std::uint8_t magSize = 0;
    /// Player ticks. A gun fires once in `shootDelay` + 1, plus `rechargeDelay` when it is cycled by hand.
    int reloadDelay = 0;  ///< For a shotgun, of each shell.
    int shootDelay = 0;
    int rechargeDelay = 0;
    std::string reloadAnimName;
    std::uint8_t damageBase = 0;  ///< Of one bullet or pellet.
    float zoom = 0;
    float effectiveRange = 300;  ///< Damage is full up to here...
    float maxRange = 600;        ///< ...and fades over this much more.

    /// The camera's recoil. A shot kicks it at once by the maxima (degrees) times `retailMultiplier`.
    float recoilDuration = 0.5f;
    float maxRecoilX = 5;
    float maxRecoilY = 2;
    float recoilSpeed = 10;
    float retailMultiplier = 5;

    /// The terms of a shot's spread. A spread of 1 strays by up to a tenth of the distance.
    float bulletSpreadBase = 0.01f;
    float bulletSpreadNotAiming = 0.5f;
    float bulletSpreadRunning = 1;
    float bulletSpreadFalling = 1.5f;
    float maxSpreadLevel = 5;
    float spreadIncreaseAmount = 0.1f;  ///< Per shot.
    float spreadRecoveryRate = 0.2f;    ///< Per second.

    float bulletSpeed = 715;  ///< Units per second.
    bool isBolty = false;
    bool isShotgun = false;
    std::uint8_t pelletCount = 1;
    bool isPrimary = true;  ///< Which weapon slot a shop puts it in.
    std::vector<std::uint8_t> allowedScopes;
    Asset<ItemAmmo> itemAmmo;

private:
    ItemUniversalData* FindAmmoSlot(NetworkedEntity& entity) const;
    void Shoot(ItemUniversalData& stack, NetworkedEntity& entity) const;
    void StartRecoil(const NetworkedEntity& entity, bool isAiming) const;
    void TryReload(const ItemUniversalData& stack, NetworkedEntity& entity) const;
    /// Returns false when there was nothing to load.
    bool LoadRounds(ItemUniversalData& stack, NetworkedEntity& entity) const;

    static void BeginCharge(NetworkedEntity& entity);
    static void CompleteCharge(NetworkedEntity& entity);
    static void CompleteReload(NetworkedEntity& entity);
};

}  // namespace Torvane
