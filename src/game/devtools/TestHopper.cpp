/*
 * Feeds the movement component a made-up input each fixed step, sideways motion with jump held and
 * a yaw that keeps turning, so the object moves without a player or an entity.
 */
#include "game/devtools/TestHopper.h"

#include "game/entity/movement/MovementAbstract.h"
#include "game/network/requests/InputFrameBase.h"

namespace Torvane {

void TestHopper::Describe(Engine::Fields<TestHopper>& fields) {
    fields("state", &TestHopper::state);
    fields("turnRate", &TestHopper::turnRate);
}

void TestHopper::FixedUpdate() {
    const Ref<MovementAbstract> movement = GetComponent<MovementAbstract>();
    yaw = Repeat(yaw + turnRate * Time::Delta(), 360);
    movement->SetUseStamina(false);
    movement->SetMovementDir({.hor = 1, .rot = {0, yaw}, .jump = true});
    movement->Move(state);
}

}  // namespace Torvane
