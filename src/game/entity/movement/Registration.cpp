/*
 * Registers the movement components that can be created, each under its class name; the two bases
 * that leave `Move` pure cannot be created and stay out.
 */
#include "game/entity/movement/Registration.h"

#include "engine/scene/Registry.h"
#include "game/entity/movement/PlayerController.h"
#include "game/entity/movement/PlayerMovementCharacterController.h"
#include "game/entity/movement/PlayerMovementRigidbody.h"

namespace Torvane {

void RegisterMovement(Engine::Registry& registry) {
    registry.Add<PlayerController>("PlayerController");
    registry.Add<PlayerMovementCharacterController>("PlayerMovementCharacterController");
    registry.Add<PlayerMovementRigidbody>("PlayerMovementRigidbody");
}

}  // namespace Torvane
