/*
 * Runs car simulations straight from the keyboard. Each fixed step samples the axes once and hands
 * them to the driven car, while the others get an empty frame; the late update handles the keys,
 * turns the wheels and then moves the chasing object. `starts` is filled in the order of `cars`,
 * so `driven` indexes both.
 */
#include "game/devtools/VehicleTrials.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/entity/vehicles/CarMovement.h"
#include "game/entity/vehicles/VehicleControllerCustom.h"
#include "game/network/requests/InputFrameBase.h"

namespace Torvane {

using Engine::Input;
using Engine::Key;

namespace {

constexpr float kChaseDistance = 8;
constexpr float kChaseHeight = 3;
constexpr float kChaseRate = 8;  ///< Per second.

void Drive(const Ref<MovementAbstract>& car, const InputFrameBase& frame) {
    car->SetMovementDir(frame);
    if (const auto custom = car.As<VehicleControllerCustom>()) {
        custom->steerInput = frame.hor;
        custom->throttleInput = frame.ver;
        custom->handbrakeInput = frame.jump;
    }
    car->Move({});
    if (const auto arcade = car.As<CarMovement>(); arcade && frame.ver == 0) arcade->SlowVelocity();
}

// Velocities are replaced along with the pose, because a body that is only moved would carry on
// with the speed it had.
void Restore(const MovementAbstract& car, const CarState& state) {
    car.GetTransform().SetPose(state.position, state.rotation);
    Engine::Rigidbody& body = *car.GetComponent<Engine::Rigidbody>();
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

}  // namespace

void TestDrive::Describe(Fields<TestDrive>& fields) { fields("cars", &TestDrive::cars); }

void TestDrive::Start() {
    for (const auto& car : cars)
        starts.push_back({.position = car->GetPos(), .rotation = car->GetTransform().Rotation()});
    // With no cars the component turns itself off, since the updates index `cars[driven]` and take
    // a remainder by `cars.size()`.
    SetEnabled(!cars.empty());
}

void TestDrive::FixedUpdate() {
    const Input& input = Input::Current();
    InputFrameBase frame;
    frame.ver = input.Axis("Vertical");
    frame.hor = input.Axis("Horizontal");
    frame.jump = input.KeyHeld(Key::Space);
    for (const auto& car : cars) Drive(car, car == cars[driven] ? frame : InputFrameBase{});
}

void TestDrive::LateUpdate() {
    if (Input::Current().KeyDown(Key::Tab)) driven = (driven + 1) % cars.size();
    if (Input::Current().KeyDown(Key::R)) Restore(*cars[driven], starts[driven]);
    for (const auto& car : cars)
        if (const auto arcade = car.As<CarMovement>()) arcade->RotateVisualWheels();

    const Transform& car = cars[driven]->GetTransform();
    // The forward vector is flattened first, so that a car on a slope does not swing this point up
    // or down.
    const Vector3 behind = car.Position() - Normalized(Flat(car.Forward())) * kChaseDistance + kUp * kChaseHeight;
    // A frame of 0.02 s closes 0.02 * 8 = 16% of the remaining gap.
    GetTransform().SetPosition(Lerp(GetTransform().Position(), behind, Time::Delta() * kChaseRate));
    GetTransform().LookAt(car.Position() + kUp);
}

}  // namespace Torvane
