#pragma once

#include "engine/animation/Pose.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"
#include "game/presentation/rig/AudioPlaySystem.h"
#include "game/presentation/rig/BoneMap.h"
#include "game/presentation/rig/GunMotion.h"
#include "game/presentation/rig/MagazineHandling.h"

namespace Torvane::Engine {
class Animator;
enum class AnimatorParameter : std::uint32_t;
class Footsteps;
}  // namespace Torvane::Engine

namespace Torvane {

class ItemBehaviour;
struct ItemSlot;

/// The animation rig of a humanoid's body, on the server as on clients. The body's eye carries the camera root; the
/// pivot follows the camera root and carries the held item; the hands follow the item. So the first person sees the
/// same body as everybody else, from inside.
///
/// Beside its object it expects "Camera Root" > "LookAt", and "Pivot" > (a node that reloads sway) > "Item Holder" >
/// "RightHandIK", "LeftHandIK", "ShutterIK".
class HumanoidIK final : public Engine::Component {
public:
    static void Describe(Fields<HumanoidIK>& fields);

    /// Finds its parts this early so that the visual can use it from its own start.
    void Awake() override;
    void Update() override;
    /// Aims the head at the look-at target and puts the hands on their goals.
    void OnAnimatorIK(int layer) override;
    void LateUpdate() override;
    void OnLayerChanged() override;

    /// The speeds are -1..1; `rot` is pitch and yaw.
    void SetInputs(float ver, float hor, Vector2 rot, int playerStateID, bool isAiming, bool isAimBlocked,
                   bool isRiding);
    /// Null for no item.
    void SetEquipItem(const ItemSlot* slot);
    void SetUnarmed();

    /// Puts the hand goals where the held item wants them.
    void OverrideHandIK();
    void CopyHandsIKTransform();
    void ResetHandsIKTransform();

    void Punch(bool onlyRightHand);
    void DoKnockBack(Vector3 offset) { gunMotion.Kick(offset); }
    void TakeDamage(Vector3 hitDirectionWorld);

    /// These are for the caller to start. A reload or charge takes over from one that is still playing.
    Routine Reload() { return PlayGunAction("_reloading"); }
    Routine Recharge() { return PlayGunAction("_recharge"); }
    Routine Idle();
    Routine ResetAnimationMode();
    /// Interrupts a reload or charge.
    void StopRunningAction() { isActionRunning = false; }

    /// Says whether the camera follows this humanoid. If so, its head is hidden whenever the camera is inside it.
    void UpdateViewMode(bool isNewTarget);
    void OnAnimationEventCalled(std::string_view animationEvent);

    /// Wears a copy of the object's skinned mesh.
    void AddClothes(const GameObject& clothes);
    void DestroyClothes();
    std::vector<Ref<Engine::SkinnedMeshRenderer>> GetAllSkinnedMeshRenderers() const;
    /// Dyes the materials named "team", also of clothes that are added later.
    void SetTeamColor(Color color);

    /// From where the body is. A server copy is silent.
    void PlaySound(const Asset<Engine::AudioClip>& clip) const;
    /// Empty on a server.
    const Ref<Engine::AudioSource>& GetAudioSource() const { return audioSource; }
    bool IsHeadHidden() const { return headHidden; }
    /// Hides the whole body and its clothes, so that nothing of it stands in a scope's lens.
    void SetBodyHidden(bool hidden);

    Ref<ItemBehaviour> itemBehaviour;
    Ref<Engine::Animator> animator;
    Ref<Engine::Animator> animatorPivot;  ///< Enabled only while it plays.
    Ref<Transform> shutterIK;             ///< Its local pose is the offset of the gun's bolt.
    Ref<Transform> cameraRoot;
    Ref<Transform> itemHolder;
    Ref<Transform> pivot;
    bool isReloading = false;  ///< Also while charging.

private:
    void FindParts();
    void FollowEye(bool isAiming, bool isRiding);
    void ApplyWeights();
    void MoveHeldItem(bool isAiming);
    void SetWeights(float defaultLayer, float weaponLayer, float hands);
    Routine PlayGunAction(std::string_view suffix);
    /// Puts back all that a reload or charge has moved, wherever it had got to.
    void EndGunAction();
    void PlayFootstep();
    void SetHeadHidden(bool hidden);
    /// Seen from the eye, the arms and what they hold reach into walls that the body stands against, so then they are
    /// drawn over the scenery. Marks the body, its clothes and the held item, as they are now.
    void HoldInFront(bool inFront);
    bool IsServerCopy() const;
    bool IsRunning() const;

    float weight = 1;  ///< Of the look-at as a whole.
    float bodyWeight = 1;
    float headWeight = 1;
    float weightLayerDefault = 1;
    float weightLayerWeapon = 0;
    float weightLayerHands = 0;
    float weightLeftHand = 1;  ///< Requested; the goals of a frame take the m_ twins.
    float weightRightHand = 1;
    float m_weightLeftHand = 1;
    float m_weightRightHand = 1;
    bool keepsGuard = false;  ///< Holds its arms up even with nothing in its hands.
    bool holdsMelee = false;

    Ref<Transform> rightHandObj;
    Engine::Placement rightHandRest;
    Ref<Transform> leftHandObj;
    Engine::Placement leftHandRest;
    Ref<Transform> lookObj;
    Ref<Transform> rightEyeTransform;
    std::vector<std::string> rightEyeTransformNames{"mixamorig:RightEye", "CC_Base_R_Eye"};

    /// Shares of the remaining way per second.
    float pivotPosSpeed = 20;
    float bodyRotationSpeed = 20;
    float defaultSpeed = 10;
    float aimingSpeed = 20;
    float dampTime = 0.04f;  ///< Seconds, for the walking speeds.

    Ref<ItemGunBehaviour> heldGun;  ///< `itemBehaviour`, if that is a gun's.
    GunMotion gunMotion;
    MagazineHandling magazine;
    bool _inAim = false;
    bool isActionRunning = false;
    int latestAction = 0;  ///< Counts reloads and charges, so that one can tell that it has been replaced.
    double lastPunchTime = 0;

    BoneMap boneMap;
    /// The animator's parameters, found by name once.
    struct Parameters {
        Engine::AnimatorParameter vertical{};
        Engine::AnimatorParameter horizontal{};
        Engine::AnimatorParameter playerState{};
        Engine::AnimatorParameter isAiming{};
        Engine::AnimatorParameter isAimBlocked{};
        Engine::AnimatorParameter isRiding{};
        Engine::AnimatorParameter isGuarding{};
    } parameters;
    Engine::Material materialInvincible{.name = "invisible", .color = {0, 0, 0, 0}};
    std::optional<Engine::Material> materialHead;
    std::optional<Color> teamColor;
    bool isFollowed = false;
    bool headHidden = false;
    bool bodyHidden = false;
    bool heldInFront = false;
    std::uint64_t heldInFrontAtRevision = 0;  ///< Of the hierarchies, when the marks were last set.

    double lastHitTime = -INFINITY;
    float hitCooldown = 0.3f;  ///< Seconds between cries.
    AudioPlaySystem audioPlaySystemIdle;
    AudioPlaySystem audioPlaySystemAttack;
    AudioPlaySystem audioPlaySystemHit;
    Asset<Engine::AudioClip> audioClipAim;
    Asset<Engine::AudioClip> audioClipSwing;
    Ref<Engine::AudioSource> audioSource;
    std::optional<Ref<Engine::Footsteps>> footsteps;  ///< Looked up at the first step.
};

}  // namespace Torvane
