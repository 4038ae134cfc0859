/*
 * Turns a live object into the record from which an object manager can make it again, and names
 * the fields that are stored with the component.
 */
#include "game/network/streaming/ObjectInfo.h"

#include "game/network/world/NetworkedObject.h"

namespace Torvane {

void ObjectInfo::Describe(Fields<ObjectInfo>& fields) {
    fields("disableDistance", &ObjectInfo::disableDistance);
    fields("isDynamic", &ObjectInfo::isDynamic);
    fields("myName", &ObjectInfo::myName);
}

ObjectState ObjectInfo::GetObjectState() const {
    const Transform& transform = GetTransform();
    // Only a root component whose entity data is set makes the object count as networked.
    const auto networked = Root().GetComponent<NetworkedObject>();
    return {.position = transform.Position(),
            .rotation = transform.Rotation(),
            .scale = transform.LocalScale(),
            .name = myName,
            .isDynamic = isDynamic,
            .isNetworked = networked && !networked->dataContainer.entityData.IsNull()};
}

}  // namespace Torvane
