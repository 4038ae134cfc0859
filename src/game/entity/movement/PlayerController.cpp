/*
 * Turns mouse and keyboard input into steps of a rigid body, driving the physics itself. A frame
 * first turns the view, then takes the wished direction from the turned object, then runs as many
 * steps as the elapsed time holds. `grounded` links the steps: contacts reported to
 * `OnCollisionStay` set it and the next step uses it up.
 */
#include "game/entity/movement/PlayerController.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/app/Settings.h"

namespace Torvane {

void PlayerController::Describe(Engine::Fields<PlayerController>& fields) {
    fields("xAxisInput", &PlayerController::xAxisInput);
    fields("yAxisInput", &PlayerController::yAxisInput);
    fields("inputMouseX", &PlayerController::inputMouseX);
    fields("inputMouseY", &PlayerController::inputMouseY);
    fields("jumpButton", &PlayerController::jumpButton);
    fields("mouseSensitivity", &PlayerController::mouseSensitivity);
    fields("eye", &PlayerController::eye);
    DescribeTuning(fields);
}

void PlayerController::Start() {
    body = GetComponent<Engine::Rigidbody>();
    Engine::Input::Current().SetPointerLocked(true);
    // The switch is global, so `OnDestroy` has to turn it back on; left on here, the world would
    // also step outside the loop in `Update`.
    Engine::Physics::SetAutoSimulation(false);
}

void PlayerController::OnDestroy() { Engine::Physics::SetAutoSimulation(true); }

void PlayerController::Update() {
    Look();
    const Engine::Input& input = Engine::Input::Current();
    const Vector3 wish =
        GetTransform().TransformDirection(Normalized(Vector3(input.Axis(xAxisInput), 0, input.Axis(yAxisInput))));

    const double tick = 1.0 / Settings::GetInstance().TickratePlayer;
    // The remainder carries over: at a tick rate of 50, a frame of 0.05 s runs two steps and
    // leaves 0.01 s for the next frame.
    for (unsimulatedTime += Time::Delta(); unsimulatedTime >= tick; unsimulatedTime -= tick) {
        const bool onGround = std::exchange(grounded, false);
        body->SetVelocity(
            Step(body->Velocity(), wish, onGround, onGround && input.Button(jumpButton), Time::kFixedDelta));
        Engine::Physics::Simulate(Time::kFixedDelta);
    }
}

void PlayerController::Look() {
    const Engine::Input& input = Engine::Input::Current();
    inputRot.y += input.Axis(inputMouseX) * mouseSensitivity;
    inputRot.x = Clamp(inputRot.x - input.Axis(inputMouseY) * mouseSensitivity, -90, 90);
    // Only the yaw turns the object, so the wished direction stays level however far the player
    // looks up or down.
    GetTransform().SetEulerAngles({0, inputRot.y, 0});
    if (eye) eye->SetLocalEulerAngles({inputRot.x, 0, 0});
}

void PlayerController::OnCollisionStay(const Engine::Collision& collision) {
    if (FindGround(collision)) grounded = true;
}

}  // namespace Torvane
