/*
 * Binds the record of an entity kind to field names, its template and replication mask among them.
 */
#include "game/entity/Entity.h"

namespace Torvane {

void Entity::Describe(Engine::Fields<Entity>& fields) {
    fields("entityID", &Entity::entityID);
    fields("entityName", &Entity::entityName);
    fields("entityPrefab", &Entity::entityPrefab);
    fields("networkUpdateTypeMask", &Entity::networkUpdateTypeMask);
}

}  // namespace Torvane
