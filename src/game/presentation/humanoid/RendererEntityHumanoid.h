#pragma once

#include <optional>

#include "game/core/Side.h"
#include "game/presentation/ItemSlot.h"
#include "game/presentation/Renderer.h"
#include "game/presentation/humanoid/PlacementPreview.h"
#include "game/presentation/humanoid/WornEquipment.h"

namespace Torvane::Engine {
struct AudioClip;
struct RaycastHit;
namespace Geometry {
class NearbyTriangles;
}
}  // namespace Torvane::Engine

namespace Torvane {

class HumanoidIK;
class ItemMelee;
class NetworkedEntityBot;
class NetworkedEntityHumanoid;
class NetworkedEntityLiving;
class NetworkedEntityPlayer;
class NetworkedEntityZombie;

/// The visual of a player, a bot or a zombie: the animated body with its held item, equipment, skin and parachute, and
/// after death its ragdoll.
///
/// It also carries out the humanoid's attack and use actions, because they start at the animated eye. That half lies
/// in RendererEntityHumanoidActions.cpp.
class RendererEntityHumanoid final : public Renderer {
public:
    static void Describe(Fields<RendererEntityHumanoid>& fields);

    RendererEntityHumanoid();
    ~RendererEntityHumanoid() override;

    /// Finds its parts here already: an entity can be given an action or a skin before its visual has started.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Render(NetworkedEntity& networkedEntity) override;
    void RenderAction(NetworkedEntity& networkedEntity, std::uint16_t actionID) override;
    /// Only the motion, for a visual that has no entity: nothing is shot, struck or used.
    void RenderAction(std::uint16_t actionID);
    /// For the humanoid that the camera follows, the camera itself, so that shots go where the player looks.
    Ref<Transform> GetCameraRoot() const override;
    void TakeDamage(Vector3 direction) override;

    /// The eye, whoever follows this humanoid.
    const Ref<Transform>& GetCameraRootBase() const { return cameraRoot; }
    const Ref<HumanoidIK>& GetHumanoidIK() const { return humanoidIK; }
    /// The spread of the held gun's next shot; 0 without a gun.
    float GetAccuracy(const NetworkedEntityHumanoid& humanoid) const;

    void SetInputs(float verSpeed, float horSpeed, Vector2 rot, int playerStateID, bool isAiming, bool isRiding);
    /// Makes the held item match the stack. Another stack of the same item keeps the model.
    void SetCurrentStack(const ItemUniversalData& itemStack);
    /// True when the held view could take the stack over; otherwise the hands are empty afterwards.
    bool ClearCurrentSlot(const ItemUniversalData& itemStack);
    void InitializeNewSlot(const ItemUniversalData& itemStack);
    void SetUnarmed();
    void SetParachute(Side side, bool isParachuteOpened);
    /// Dresses the body once the skin's model has loaded, unless another skin has been asked for by then. A figure
    /// on show has no entity.
    void SetSkin(const NetworkedEntity* networkedEntity, std::uint16_t skinID, bool isLocalOwner);
    /// Lets the body fall as a ragdoll that outlasts the entity. There is no way back.
    void SetDead(NetworkedEntityLiving& entityLiving);

    void Attack(NetworkedEntity& networkedEntity);
    /// The trigger of an empty gun is being pulled.
    void DryFire() const;
    /// Leaves the ridden vehicle, or uses what the humanoid looks at. A client only sounds it.
    void Interact(NetworkedEntity& networkedEntity) const;
    /// The direction from `itemOrigin` to what lies under the crosshair.
    Vector3 GetAimPoint(const NetworkedEntity& networkedEntity, Vector3 itemOrigin) const;
    /// Server: makes a player drop the stack in hand.
    void DropCurrentItem(NetworkedEntity& networkedEntity) const;

    bool AimBlocked = false;  ///< A wall is too near for the held item.

private:
    Ref<ItemBehaviour> HeldView() const { return currentSlot ? currentSlot->Item : nullptr; }
    /// Null unless a melee item is in hand.
    const ItemMelee* HeldBlade() const;

    /// The sideways and forward share of the last frame's movement.
    Vector2 MeasureWalk();
    void RenderPlayer(NetworkedEntityPlayer& player, Vector2 walk);
    void RenderBot(NetworkedEntityBot& bot, Vector2 walk);
    void RenderZombie(NetworkedEntityZombie& zombie, Vector2 walk);
    void AnimateAsReplicated(const NetworkedEntityHumanoid& humanoid, Vector2 walk);
    void FollowSimulation(NetworkedEntityHumanoid& humanoid) const;
    void RenderEquipment(const NetworkedEntityHumanoid& humanoid);
    void DyeForTeam(const NetworkedEntityHumanoid& humanoid);
    Routine LoadSkin(std::uint16_t skinID);
    void WearSkin(const Asset<Template>& model);
    bool IsFollowedByCamera() const;
    bool IsServerCopy() const;

    void Swing(NetworkedEntity& networkedEntity);
    void SoundUse() const;
    void ProbeAim(const NetworkedEntity& networkedEntity);
    void UpdateUseHint(const NetworkedEntity& networkedEntity);
    /// What is within reach of the use key.
    std::optional<Engine::RaycastHit> CastUseRay(Side side) const;
    /// The nearest hit that is not the humanoid's own body.
    std::optional<Engine::RaycastHit> CastPastSelf(Vector3 origin, float length, Engine::LayerMask layers) const;

    Ref<HumanoidIK> humanoidIK;
    Ref<Transform> itemSpawnTransform;
    float collisionLenght = 0;  ///< Of the held item.
    Ref<GameObject> parachuteGM;
    std::optional<ItemSlot> currentSlot;
    std::uint16_t currentSkinID = 0;
    bool currentIsLocalOwner = false;
    std::uint8_t dyedTeamID = 0;
    double nextMobileInputUpdateTime = 0;
    double nextRaycastCheckTime = 0;
    /// The scenery around the last probe of the aim, for the next, which is cast from nearly the same place.
    std::unique_ptr<Engine::Geometry::NearbyTriangles> probed;
    PlacementPreview preview;
    WornEquipment equipment;

    Asset<Engine::AudioClip> audioClipPunch;  ///< Of a bare fist that lands.
    Asset<Engine::AudioClip> audioClipPickUp;
    Asset<Engine::AudioClip> audioClipDrink;
    Asset<Engine::AudioClip> audioClipDeath;
};

}  // namespace Torvane
