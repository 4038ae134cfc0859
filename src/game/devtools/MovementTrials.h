#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

namespace Engine {
class CharacterController;
}

class MobileInput;
class NetworkedObject;
class World;

/// W, A, S and D move its object and Q and E turn it; it logs and draws where it went.
class TestDirection final : public Engine::Component {
public:
    static void Describe(Fields<TestDirection>& fields);
    void Update() override;

    float moveSpeed = 3;
    float rotSpeed = 4;

private:
    Vector3 diff{}, diffNorm{}, vec{}, lastPos{};
};

/// Keeps the angles that the mouse has looked; it turns nothing itself.
class MouseLook : public Engine::Component {
public:
    static void Describe(Fields<MouseLook>& fields);
    void Start() override;
    void Update() override;
    /// Pitch and yaw in degrees.
    Vector2 GetRot() const { return {localRotVer, localRotHor}; }

    float mouseSensitivity = 100;
    float clampAngle = 80;

protected:
    void Look(float yaw, float pitch);

    float localRotHor = 0;
    float localRotVer = 0;
};

/// Flies its object by the touch controls.
class TestMouseLook final : public MouseLook {
public:
    static void Describe(Fields<TestMouseLook>& fields);
    void Update() override;

    Ref<MobileInput> mobile;
    float moveSpeed = 10;
};

struct MoveInput {
    static void Describe(Fields<MoveInput>& fields);

    Vector3 rot{};
    Vector3 dir{};  ///< In the space of the object.
    float deltaTime = 0;
};

/// Makes one move a frame and leaves a marker after each, then replays them all in one frame with red markers, which
/// must stand on the same spots.
class TestMovement final : public Engine::Component {
public:
    static void Describe(Fields<TestMovement>& fields);
    void Start() override;
    void Update() override;

    float speed = 15;
    std::vector<MoveInput> moveInputs;
    Asset<Template> marker;
    Color material23{1, 0, 0};  ///< Of the replay's markers.

private:
    void Move(const MoveInput& input, bool replayed);

    Ref<Engine::CharacterController> characterController;
    std::size_t currentMoveIndex = 0;
    bool fixedStepDone = false;
    Vector3 pos{};
    Quaternion rot = kIdentity;
};

/// Beside the world of a server: the arrow keys move a networked object.
class TestWorld final : public Engine::Component {
public:
    static void Describe(Fields<TestWorld>& fields);
    void Start() override;
    void Update() override;

    Ref<NetworkedObject> currentObject;

private:
    Ref<World> world;
};

}  // namespace Torvane
