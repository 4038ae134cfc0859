/*
 * Components for trying movement: by keys, by touch controls, through a character controller and
 * on a server's object. MouseLook gathers yaw and pitch, and TestMouseLook builds on it but feeds
 * Look from the touch controls and turns its object itself. TestMovement records the length of
 * each frame beside its move, so that a later replay in a single frame can repeat the same
 * motions. Steps are scaled by the frame time, which keeps speeds independent of the frame rate.
 */
#include "game/devtools/MovementTrials.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "game/core/app/Settings.h"
#include "game/devtools/DevtoolText.h"
#include "game/network/world/NetworkedObject.h"
#include "game/network/world/World.h"
#include "game/ui/input/MobileInput.h"

namespace Torvane {

using Engine::Input;
using Engine::Key;

namespace {

// The raw forward value may exceed 1. At 1.6 with a moveSpeed of 10 the speed becomes 20, while
// the direction is still clamped to 1.
constexpr float kSprintDeflection = 1.5f;
constexpr float kArrowKeySpeed = 5;

// Gives -1, 0 or 1; holding both keys cancels out.
float KeyAxis(Key negative, Key positive) {
    return static_cast<float>(Input::Current().KeyHeld(positive) - Input::Current().KeyHeld(negative));
}

}  // namespace

void TestDirection::Describe(Fields<TestDirection>& fields) {
    fields("moveSpeed", &TestDirection::moveSpeed);
    fields("rotSpeed", &TestDirection::rotSpeed);
}

void TestDirection::Update() {
    Transform& transform = GetTransform();
    const Vector3 wish{KeyAxis(Key::A, Key::D), 0, KeyAxis(Key::S, Key::W)};
    transform.SetPosition(transform.Position() + transform.TransformDirection(wish) * (moveSpeed * Time::Delta()));
    Vector3 angles = transform.EulerAngles();
    angles.y += KeyAxis(Key::E, Key::Q) * rotSpeed * Time::Delta() * (angles.y + 1);
    transform.SetEulerAngles(angles);

    const Vector3 position = transform.Position();
    // The exchange stores the new position while yielding the old one. In the first update the old
    // one is zero, so that difference is measured from the origin.
    diff = position - std::exchange(lastPos, position);
    diffNorm = Normalized(diff);
    // Back in the object's own space, so the log shows the direction relative to where it faces.
    // The blue line below is the way it went, the red one the way it faces.
    vec = transform.InverseTransformDirection(diffNorm);
    Log::Info("{}", Printed(vec));
    Engine::Graphics::Current().DrawDebugLine(position, position + diffNorm, {0, 0, 1});
    Engine::Graphics::Current().DrawDebugLine(position, position + transform.Forward(), {1, 0, 0});
}

void MouseLook::Describe(Fields<MouseLook>& fields) {
    fields("mouseSensitivity", &MouseLook::mouseSensitivity);
    fields("clampAngle", &MouseLook::clampAngle);
}

void MouseLook::Start() {
    // Starts from the object's present angles, so that the look does not jump to zero.
    const Vector3 angles = GetTransform().LocalEulerAngles();
    localRotHor = angles.y;
    localRotVer = angles.x;
}

void MouseLook::Update() {
    const float scale = mouseSensitivity * Time::Delta();
    // Mouse Y is negated, so a positive axis value lowers the pitch.
    Look(Input::Current().Axis("Mouse X") * scale, -Input::Current().Axis("Mouse Y") * scale);
}

void MouseLook::Look(float yaw, float pitch) {
    localRotHor += yaw;
    // Pitch alone is limited: with a clampAngle of 80, 75 plus 10 stays at 80. Yaw may grow past a
    // full turn.
    localRotVer = Clamp(localRotVer + pitch, -clampAngle, clampAngle);
}

void TestMouseLook::Describe(Fields<TestMouseLook>& fields) {
    fields.Inherit<MouseLook>();
    fields("mobile", &TestMouseLook::mobile);
    fields("moveSpeed", &TestMouseLook::moveSpeed);
}

void TestMouseLook::Update() {
    if (!mobile) return;
    Transform& transform = GetTransform();
    const float forward = mobile->GetMoveVerRaw();
    const float speed = forward > kSprintDeflection ? 2 * moveSpeed : moveSpeed;
    const Vector3 wish{mobile->GetMoveHor(), 0, Clamp(forward, -1, 1)};
    transform.SetPosition(transform.Position() + transform.TransformDirection(wish) * (speed * Time::Delta()));
    // The touch values are added as they come, without the mouse's sensitivity or frame time. The
    // object has already moved by now, so a turn affects the movement of the next frame.
    Look(mobile->GetCameraHor(), mobile->GetCameraVer());
    transform.SetLocalEulerAngles({localRotVer, localRotHor, 0});

    if (mobile->GetButton("Fire1")) Log::Info("Fire1");
    for (const char* button : {"Jump", "Alpha1"}) {
        if (mobile->GetButtonDown(button)) Log::Info("{}", button);
    }
}

void MoveInput::Describe(Fields<MoveInput>& fields) {
    fields("rot", &MoveInput::rot);
    fields("dir", &MoveInput::dir);
    fields("deltaTime", &MoveInput::deltaTime);
}

void TestMovement::Describe(Fields<TestMovement>& fields) {
    fields("speed", &TestMovement::speed);
    fields("moveInputs", &TestMovement::moveInputs);
    fields("marker", &TestMovement::marker);
    fields("material23", &TestMovement::material23);
}

void TestMovement::Start() {
    GetTransform().SetPosition(kOne);
    // The replay returns to this pose, so it is saved before the first move.
    pos = GetTransform().Position();
    rot = GetTransform().Rotation();
    characterController = GetComponent<Engine::CharacterController>();
}

void TestMovement::Update() {
    if (currentMoveIndex < moveInputs.size()) {
        MoveInput& input = moveInputs[currentMoveIndex++];
        // Written into the stored input itself, because the replay reads it again from there.
        input.deltaTime = Time::Delta();
        Move(input, false);
    } else if (!std::exchange(fixedStepDone, true)) {
        // Reached once, when the moves have run out; fixedStepDone keeps later frames from
        // replaying. An empty list gets here in the first update.
        Log::Info("Replaying {} moves", moveInputs.size());
        GetTransform().SetPose(pos, rot);
        for (const MoveInput& input : moveInputs) Move(input, true);
    }
}

void TestMovement::Move(const MoveInput& input, bool replayed) {
    const Transform& transform = GetTransform();
    const Vector3 motion = transform.TransformDirection(input.dir) * (speed * input.deltaTime);
    // The marker below reads its position after this call, so it stands where the controller ended
    // up, which need not be the full motion away.
    characterController->Move(motion);
    Log::Info("{}", Printed(motion));

    GameObject& copy = Instantiate(marker, transform.Position(), transform.LocalRotation());
    // The name carries the position to two decimals, so the markers of both passes can be compared
    // by name.
    copy.SetName(Name() + (replayed ? " RED " : " ") + Printed(transform.Position()));
    if (replayed) copy.GetComponentInChildren<Engine::MeshRenderer>()->tint = material23;
}

void TestWorld::Describe(Fields<TestWorld>& fields) { fields("currentObject", &TestWorld::currentObject); }

void TestWorld::Start() { world = GetComponent<World>(); }

void TestWorld::Update() {
    // The World is not used beyond this check: without one on the same object the keys do nothing.
    if (!world || !currentObject || !Settings::GetInstance().IsServer) return;
    const Vector3 wish{KeyAxis(Key::Left, Key::Right), 0, KeyAxis(Key::Down, Key::Up)};
    Transform& moved = currentObject->GetTransform();
    // Moves along the world's axes, whichever way the object faces.
    moved.SetPosition(moved.Position() + wish * (kArrowKeySpeed * Time::Delta()));
}

}  // namespace Torvane
