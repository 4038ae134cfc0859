#pragma once

#include "engine/scene/Component.h"
#include "game/core/Prelude.h"
#include "game/item/ItemUniversalData.h"

namespace Torvane::Engine {
class Animator;
struct AudioClip;
}  // namespace Torvane::Engine

namespace Torvane {

class HumanoidIK;
class ModelItem;

enum class FireMode { BoltAction, PumpAction, DoubleAction, SemiAutomatic, Burst2Round, Burst3Round, Automatic };

/// The view of an item in a humanoid's hands, on the server as on every client. It lives until the held item changes.
class ItemBehaviour : public Engine::Component {
public:
    static void Describe(Engine::Fields<ItemBehaviour>& fields);

    /// A copy of an item's template that nobody holds: the model without the view.
    static GameObject& InstantiateLoose(const Asset<Template>& itemPrefab, Transform& parent);

    void Start() override { isCurrent = false; }

    /// The renderer hands the held stack over every frame.
    virtual void UpdateStackData([[maybe_unused]] const ItemUniversalData& stack) {}

    /// The muzzle or the point of the blade; the view's own position when it names none.
    Vector3 GetOriginPos() const { return Origin().Position(); }
    const Ref<Transform>& GetReferencePose() const { return referencePose; }

    const Item* ThisItem = nullptr;
    Ref<HumanoidIK> ThisHumanoidIK;
    Ref<Transform> originTransform;
    Ref<ModelItem> modelItem;
    Ref<Transform> rightHand;  ///< Where the rig puts the hands.
    Ref<Transform> leftHand;
    FireMode fireMode = FireMode::BoltAction;  ///< Descriptive only: the definition decides how a gun fires.
    Ref<Engine::Animator> animatorItem;
    Ref<Engine::Animator> AnimatorCharacter;
    bool isCurrent = false;  ///< The camera looks through its holder's eyes.
    /// When set, the item hangs from the right hand's bone in this transform's local pose instead of on the pivot.
    Ref<Transform> referencePose;
    Vector3 idleOffset{};
    Asset<Engine::AudioClip> useClip;  ///< Of eating or applying the item, or of a blade that lands.

protected:
    Transform& Origin() const { return originTransform ? *originTransform : GetTransform(); }
};

}  // namespace Torvane
