#pragma once

#include "game/entity/movement/BunnyHop.h"

namespace Torvane::Engine {
class Rigidbody;
}

namespace Torvane {

/// Lets a scene without a match try the rigid-body movement: it reads keyboard and mouse itself and steps the physics
/// itself, once for each of its ticks.
class PlayerController final : public Engine::Component, public BunnyHop {
public:
    static void Describe(Engine::Fields<PlayerController>& fields);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionStay(const Engine::Collision& collision) override;

    /// Pitch and yaw in degrees.
    Vector3 InputRot() const { return inputRot; }

private:
    void Look();

    std::string xAxisInput = "Horizontal";
    std::string yAxisInput = "Vertical";
    std::string inputMouseX = "Mouse X";
    std::string inputMouseY = "Mouse Y";
    std::string jumpButton = "Jump";
    float mouseSensitivity = 1;
    Ref<Transform> eye;  ///< Optional; takes the pitch.

    Ref<Engine::Rigidbody> body;
    Vector3 inputRot{};
    bool grounded = false;
    double unsimulatedTime = 0;
};

}  // namespace Torvane
