/*
 * Binds the camera limits and the movement parameters of a state to field names. The limits are a
 * record of their own with their own description, nested in the state under `cameraLimits`.
 */
#include "game/entity/EntityState.h"

namespace Torvane {

void RotationLimit::Describe(Engine::Fields<RotationLimit>& fields) {
    fields("minY", &RotationLimit::minY);
    fields("maxY", &RotationLimit::maxY);
}

void EntityState::Describe(Engine::Fields<EntityState>& fields) {
    fields("enumEntityState", &EntityState::enumEntityState);
    fields("stateName", &EntityState::stateName);
    fields("moveSpeed", &EntityState::moveSpeed);
    fields("centre", &EntityState::centre);
    fields("radius", &EntityState::radius);
    fields("height", &EntityState::height);
    fields("cameraLimits", &EntityState::cameraLimits);
    fields("gravity", &EntityState::gravity);
    fields("airAcceleration", &EntityState::airAcceleration);
}

}  // namespace Torvane
