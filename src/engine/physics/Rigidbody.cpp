/*
 * Holds a body's motion and gathers what is asked of it between physics steps. Forces add up in
 * `impulse` and `angularImpulse`, while the setters write their field and mark the body:
 * `disturbed` wakes it, and `reshaped` also has its form and mass worked out again. The simulation
 * uses up these requests in its next step and writes the velocities back. Unless it is kinematic,
 * the body joins the dynamics world when enabled and leaves it when disabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/dynamics/DynamicsWorld.h"
#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine {

void Rigidbody::Describe(Fields<Rigidbody>& fields) {
    fields("mass", &Rigidbody::mass);
    fields("drag", &Rigidbody::drag);
    fields("angularDrag", &Rigidbody::angularDrag);
    fields("friction", &Rigidbody::friction);
    fields("useGravity", &Rigidbody::useGravity);
    fields("isKinematic", &Rigidbody::isKinematic);
    fields("freezeRotation", &Rigidbody::freezeRotation);
    fields("centerOfMass", &Rigidbody::centerOfMass);
    fields("excludeLayers", &Rigidbody::excludeLayers);
    fields("includeLayers", &Rigidbody::includeLayers);
}

void Rigidbody::OnEnable() {
    CollisionWorld::Current().OnBodiesChanged();
    if (!isKinematic) DynamicsWorld::Current().Add(*this);
}

void Rigidbody::OnDisable() {
    CollisionWorld::Current().OnBodiesChanged();
    if (!isKinematic) DynamicsWorld::Current().Remove(*this);
}

void Rigidbody::SetKinematic(bool value) {
    if (std::exchange(isKinematic, value) == value) return;
    velocity = angularVelocity = impulse = angularImpulse = kZero;
    // A body that is not enabled is not in the dynamics world; OnEnable goes by the new flag
    // later.
    if (!IsActiveAndEnabled()) return;
    isKinematic ? DynamicsWorld::Current().Remove(*this) : DynamicsWorld::Current().Add(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    WakeUp();
}

void Rigidbody::SetMass(float kilograms) {
    mass = kilograms;
    Reshape();
}

void Rigidbody::SetCenterOfMass(Vector3 localPoint) {
    centerOfMass = localPoint;
    Reshape();
}

Vector3 Rigidbody::WorldCenterOfMass() const { return GetTransform().TransformPoint(centerOfMass.value_or(middle)); }

void Rigidbody::SetVelocity(Vector3 value) {
    velocity = value;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    angularVelocity = value;
    WakeUp();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return velocity + Cross(angularVelocity, worldPoint - WorldCenterOfMass());
}

Vector3 Rigidbody::AsImpulse(Vector3 amount, ForceMode mode) const {
    if (isKinematic || !IsFinite(amount)) return kZero;
    // Were a step 0.02 s long, a force of 50 N would become an impulse of 1 N s.
    return mode == ForceMode::Force ? amount * Time::kFixedDelta : amount;
}

void Rigidbody::AddForce(Vector3 amount, ForceMode mode) {
    impulse += AsImpulse(amount, mode);
    WakeUp();
}

void Rigidbody::AddForceAtPosition(Vector3 amount, Vector3 worldPoint, ForceMode mode) {
    AddForce(amount, mode);
    // AddForce has already woken the body; what is left is the turning part, from the lever arm
    // about the centre of mass.
    angularImpulse += Cross(worldPoint - WorldCenterOfMass(), AsImpulse(amount, mode));
}

void Rigidbody::AddTorque(Vector3 newtonMetres) {
    angularImpulse += AsImpulse(newtonMetres, ForceMode::Force);
    WakeUp();
}

void Rigidbody::AddExplosionForce(float amount, Vector3 origin, float radius, ForceMode mode) {
    const Vector3 away = WorldCenterOfMass() - origin;
    // With a radius of 10, a body 2.5 away gets 1 - 0.25, or three quarters of the amount.
    AddForce(Normalized(away) * amount * (1 - InverseLerp(0, radius, Length(away))), mode);
}

void Rigidbody::WakeUp() {
    sleeping = false;
    disturbed = true;
}

void Rigidbody::Reshape() {
    reshaped = true;
    WakeUp();
}

}  // namespace Torvane::Engine
