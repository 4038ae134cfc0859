/*
 * Enters the entity, player movement and vehicle component classes into the engine's registry,
 * pairing each class with a string key. The single function keeps no state of its own; it only
 * fills the registry that the caller passes in.
 */
#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/PlayerController.h"
#include "game/entity/movement/PlayerMovementCharacterController.h"
#include "game/entity/movement/PlayerMovementRigidbody.h"
#include "game/entity/objects/NetworkedEntityAirDrop.h"
#include "game/entity/objects/NetworkedEntityBuilding.h"
#include "game/entity/objects/NetworkedEntityC4Bomb.h"
#include "game/entity/objects/NetworkedEntityCampfire.h"
#include "game/entity/objects/NetworkedEntityContainer.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/objects/NetworkedEntityItemLootBox.h"
#include "game/entity/vehicles/CarControllerV2.h"
#include "game/entity/vehicles/CarMovement.h"
#include "game/entity/vehicles/NetworkedEntitySaveZone.h"
#include "game/entity/vehicles/NetworkedEntityVehicleCar.h"
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"
#include "game/entity/vehicles/VehicleControllerCustom.h"

namespace Torvane {

// Each key repeats the class name letter for letter, but the compiler checks only the template
// argument. Renaming a class therefore leaves its key as it was, and a mistyped key still
// compiles. The entries are sorted by name, which makes a missing or doubled one easy to spot.
void RegisterEntity(Engine::Registry& registry) {
    registry.Add<CarControllerV2>("CarControllerV2");
    registry.Add<CarMovement>("CarMovement");
    registry.Add<Entity>("Entity");
    registry.Add<NetworkedEntityAirDrop>("NetworkedEntityAirDrop");
    registry.Add<NetworkedEntityBuilding>("NetworkedEntityBuilding");
    registry.Add<NetworkedEntityC4Bomb>("NetworkedEntityC4Bomb");
    registry.Add<NetworkedEntityCampfire>("NetworkedEntityCampfire");
    registry.Add<NetworkedEntityContainer>("NetworkedEntityContainer");
    registry.Add<NetworkedEntityItem>("NetworkedEntityItem");
    registry.Add<NetworkedEntityItemLootBox>("NetworkedEntityItemLootBox");
    // Its base NetworkedEntityHumanoid has no entry in this list.
    registry.Add<NetworkedEntityPlayer>("NetworkedEntityPlayer");
    registry.Add<NetworkedEntitySaveZone>("NetworkedEntitySaveZone");
    registry.Add<NetworkedEntityVehicleCar>("NetworkedEntityVehicleCar");
    registry.Add<NetworkedEntityVehicleFlight>("NetworkedEntityVehicleFlight");
    registry.Add<PlayerController>("PlayerController");
    registry.Add<PlayerMovementCharacterController>("PlayerMovementCharacterController");
    registry.Add<PlayerMovementRigidbody>("PlayerMovementRigidbody");
    // No include above bears this name, nor that of WheelControl; both declarations arrive through
    // the other headers, so removing a vehicle include can break these entries.
    registry.Add<RaycastWheelSimple>("RaycastWheelSimple");
    registry.Add<VehicleControllerCustom>("VehicleControllerCustom");
    registry.Add<WheelControl>("WheelControl");
}

}  // namespace Torvane
