#pragma once

#include "game/entity/movement/RigidbodyMovement.h"

#include <array>
#include <vector>

namespace Torvane {

/// Holds up the body above it with a spring along a ray, and places the wheel that is drawn.
class RaycastWheelSimple final : public Engine::Component {
public:
    static void Describe(Fields<RaycastWheelSimple>& fields);

    void Awake() override;
    /// One step of the suspension.
    void GetGround();
    bool IsGrounded() const { return grounded; }

private:
    Ref<Transform> graphic;  ///< May be empty.
    float radius = 1;
    float maxSuspension = 0.2f;
    float spring = 100;  ///< Newtons when the ground is at the wheel's origin.
    float damper = 0;    ///< Newtons per unit a second.

    Ref<Engine::Rigidbody> parent;
    bool grounded = false;
};

/// An arcade car, which a template may carry in place of CarControllerV2. Its body is pushed along its heading, turned
/// by a torque and kept from sliding by a counter-force; the wheels only carry it, and only while it rolls.
class CarMovement final : public RigidbodyMovement {
public:
    static void Describe(Fields<CarMovement>& fields);

    void Start() override;
    void Move(const EntityState& entityState) override;

    /// Rolls and steers the drawn wheels; once a frame. `Move` calls neither this nor the next.
    void RotateVisualWheels();
    /// Drags the car towards a stop.
    void SlowVelocity() const;

private:
    void SetUpWheels();
    /// Works out the forces.
    void HandleCustomUpdate();
    /// Applies them.
    void HandleCustomFixedUpdate() const;

    Ref<Transform> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    Ref<Transform> LFWheelTransform, RFWheelTransform;  ///< Those of the four that are shown steering.
    std::vector<Ref<RaycastWheelSimple>> wheels;
    float power = 300;
    float maxSpeed = 50;
    float carGrip = 70;  ///< At 50 units a second and above; at a standstill it is 100.
    float turnSpeed = 3;
    float maxSpeedToTurn = 0.2f;  ///< Any slower, and the car neither turns nor grips.

    std::array<Ref<Transform>, 4> wheelTransform;
    Vector3 carUp = kUp;
    Vector3 flatVelo{};
    Vector3 engineForce{};
    Vector3 turnVec{};
    Vector3 imp{};  ///< Against the sideways slide.
    float xr = 0;   ///< How far the drawn wheels have rolled, in degrees.
};

}  // namespace Torvane
