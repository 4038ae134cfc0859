#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace Torvane::Engine {

enum class ForceMode {
    Force,    ///< Newtons, over the next physics step.
    Impulse,  ///< Newton seconds, at once.
};

/// Hands its object to the physics step, with the solid colliders on it and below it as its form. Writing the
/// transform teleports it. A body that has come to rest sleeps, and costs nothing until something disturbs it.
class Rigidbody final : public Component {
public:
    static void Describe(Fields<Rigidbody>& fields);

    void OnEnable() override;
    void OnDisable() override;

    /// A kinematic body only follows its transform.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    bool UsesGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    float Mass() const { return mass; }
    void SetMass(float kilograms);
    /// In the object's own space. Unless set, it is the middle of the colliders.
    void SetCenterOfMass(Vector3 localPoint);
    Vector3 WorldCenterOfMass() const;

    Vector3 Velocity() const { return velocity; }
    void SetVelocity(Vector3 value);
    /// Radians a second, about the world's axes.
    Vector3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(Vector3 value);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    /// These wake the body, and do nothing to a kinematic one.
    void AddForce(Vector3 amount, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 amount, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 newtonMetres);
    /// Pushes away from `origin`, fading to nothing at `radius`.
    void AddExplosionForce(float amount, Vector3 origin, float radius, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const { return sleeping; }
    void WakeUp();

    LayerMask excludeLayers;  ///< Added to those of each of its colliders, as is the next.
    LayerMask includeLayers;
    float drag = 0;  ///< Per second.
    float angularDrag = 0.05f;
    float maxAngularVelocity = 20;  ///< Radians a second.
    /// How fast it may be pushed out of what it is stuck in, in units a second.
    float maxDepenetrationVelocity = INFINITY;

private:
    friend class CollisionWorld;
    friend class SimulatedBody;

    void Reshape();
    Vector3 AsImpulse(Vector3 amount, ForceMode mode) const;

    float mass = 1;
    float friction = 0.6f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    std::optional<Vector3> centerOfMass;

    Vector3 middle{};  ///< Of the colliders, in the object's own space.
    Vector3 velocity{};
    Vector3 angularVelocity{};
    Vector3 impulse{};  ///< Gathered for the next step, as is the next.
    Vector3 angularImpulse{};
    bool sleeping = false;
    bool disturbed = true;  ///< Must be woken in the next step.
    bool reshaped = true;   ///< Its form or mass must be worked out again.
};

}  // namespace Torvane::Engine
