/*
 * Stores where a gun's shutters rest and throws them back on a shot; `Awake` must record the rest
 * positions before `AddOffset` uses them.
 */
#include "game/item/view/ModelItemGun.h"

namespace Torvane {

void ModelItemGunShutter::Describe(Fields<ModelItemGunShutter>& fields) {
    fields("shutter", &ModelItemGunShutter::shutter);
    fields("keepPos", &ModelItemGunShutter::keepPos);
    fields("keepRot", &ModelItemGunShutter::keepRot);
}

void ModelItemGunShutter::Setup() {
    if (shutter) shutterLocalPos = shutter->LocalPosition();
}

void ModelItemGun::Describe(Fields<ModelItemGun>& fields) {
    fields("mag", &ModelItemGun::mag);
    fields("ironSights", &ModelItemGun::ironSights);
    fields("shutters", &ModelItemGun::shutters);
    fields("shutterOffset", &ModelItemGun::shutterOffset);
}

void ModelItemGun::Awake() {
    for (ModelItemGunShutter& part : shutters) part.Setup();
}

void ModelItemGun::AddOffset() {
    // The offset is added to the rest position and not to the present one, so shots in quick
    // succession do not push the part further and further back.
    for (const ModelItemGunShutter& part : shutters)
        if (part.shutter) part.shutter->SetLocalPosition(part.shutterLocalPos + shutterOffset);
}

void ItemWrapper::Describe(Fields<ItemWrapper>& fields) {
    fields("itemID", &ItemWrapper::itemID);
    fields("prefab", &ItemWrapper::prefab);
}

}  // namespace Torvane
