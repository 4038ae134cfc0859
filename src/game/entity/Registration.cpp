#include "engine/scene/Registry.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/vehicles/NetworkedEntitySaveZone.h"
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"

namespace Torvane {

void RegisterEntity(Engine::Registry& registry) {
    registry.Add<Entity>("Entity");
    registry.Add<NetworkedEntityPlayer>("NetworkedEntityPlayer");
    registry.Add<NetworkedEntitySaveZone>("NetworkedEntitySaveZone");
    registry.Add<NetworkedEntityVehicleFlight>("NetworkedEntityVehicleFlight");
}

}  // namespace Torvane
