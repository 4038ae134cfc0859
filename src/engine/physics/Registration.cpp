/*
 * Enters the physics components in a registry, each under a name spelled like its class. A new
 * component needs its include and a line in the function below.
 */
#include "engine/physics/Registration.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Registry.h"

namespace Torvane::Engine {

void RegisterPhysics(Registry& registry) {
    // The name is plain text, apart from the type, so renaming a class does not change the name
    // that it is registered under.
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<CapsuleCollider>("CapsuleCollider");
    registry.Add<CharacterController>("CharacterController");
    registry.Add<ColliderGroup>("ColliderGroup");
    registry.Add<MeshCollider>("MeshCollider");
    registry.Add<RagdollJoint>("RagdollJoint");
    registry.Add<Rigidbody>("Rigidbody");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<TerrainCollider>("TerrainCollider");
    registry.Add<WheelCollider>("WheelCollider");
}

}  // namespace Torvane::Engine
