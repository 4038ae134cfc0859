/*
 * Registers the fields that held-item views share and turns an item's template into a model lying
 * in the scene without a holder.
 */
#include "game/item/view/ItemBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "game/item/view/ModelItemGun.h"

namespace Torvane {

void ItemBehaviour::Describe(Fields<ItemBehaviour>& fields) {
    fields("originTransform", &ItemBehaviour::originTransform);
    fields("modelItem", &ItemBehaviour::modelItem);
    fields("rightHand", &ItemBehaviour::rightHand);
    fields("leftHand", &ItemBehaviour::leftHand);
    fields("fireMode", &ItemBehaviour::fireMode);
    fields("animatorItem", &ItemBehaviour::animatorItem);
    fields("AnimatorCharacter", &ItemBehaviour::AnimatorCharacter);
    fields("referencePose", &ItemBehaviour::referencePose);
    fields("idleOffset", &ItemBehaviour::idleOffset);
    fields("useClip", &ItemBehaviour::useClip);
}

GameObject& ItemBehaviour::InstantiateLoose(const Asset<Template>& itemPrefab, Transform& parent) {
    GameObject& model = Instantiate(itemPrefab, parent);
    // The template is made for a holder, so the copy loses its view component and its "Aim" child;
    // what remains stays under `parent`.
    Destroy(model.GetComponent<ItemBehaviour>());
    Destroy(model.Find("Aim"));
    return model;
}

}  // namespace Torvane
