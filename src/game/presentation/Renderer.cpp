/*
 * Does the work that entity visuals share: gliding after a position, turning toward look angles,
 * reporting moves to an index, and switching the hit boxes from animation to physics.
 * PrepareHitBoxes fills the lists of bodies and colliders that ReleaseRagdoll later flips, so
 * without it the release does nothing.
 */
#include "game/presentation/Renderer.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LayerManager.h"

namespace Torvane {
namespace {

constexpr float kFollowRate = 20;   ///< Share of the remaining distance per second.
constexpr float kSnapDistance = 5;  ///< Further than this is a teleport.

}  // namespace

void Renderer::Describe(Fields<Renderer>& fields) {
    fields("isCameraRoot", &Renderer::isCameraRoot);
    fields("cameraRoot", &Renderer::cameraRoot);
    fields("animPlayStopDistance", &Renderer::animPlayStopDistance);
}

bool Renderer::ReportMoves(LivingIndex* index, std::uint32_t slot) {
    if (!placeReport.To(index, slot)) return false;
    // The transform is watched only while a report is on; a refused request returns earlier and
    // leaves the watch alone.
    WatchTransform(placeReport.IsOn());
    return true;
}

void Renderer::OnTransformChanged() { placeReport.Changed(); }

void Renderer::Start() {
    if (isCameraRoot && !cameraRoot) Log::Error("failed to bind camera root");
}

void Renderer::PrepareHitBoxes() {
    rigidbodies = GetComponentsInChildren<Engine::Rigidbody>();
    for (const auto& body : rigidbodies) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
        body->excludeLayers = LayerManager::GetRigidbodyLayerMask(Side::CLIENT);
    }
    colliders = GetComponentsInChildren<Engine::Collider>();
    for (const auto& collider : colliders) collider->SetTrigger(true);
}

void Renderer::ReleaseRagdoll() const {
    for (const auto& collider : colliders)
        if (collider) collider->SetTrigger(false);
    for (const auto& body : rigidbodies) {
        if (!body) continue;
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
}

void Renderer::SmoothLook(Vector2 target, float rate) {
    targetRotation = target;
    // Clamped so that a long frame lands on the target instead of overshooting: at rate 15, a
    // frame of 0.1 s gives 1.5, which becomes 1.
    const float step = Clamp01(Time::Delta() * rate);
    currentRotation.x += DeltaAngle(currentRotation.x, targetRotation.x) * step;
    currentRotation.y += DeltaAngle(currentRotation.y, targetRotation.y) * step;
}

void Renderer::Follow(Vector3 position) const {
    Transform& transform = GetTransform();
    const Vector3 shown = transform.Position();
    // A frame of 0.02 s closes 0.4 of the gap.
    transform.SetPosition(
        Distance(shown, position) > kSnapDistance ? position : Lerp(shown, position, Time::Delta() * kFollowRate));
}

}  // namespace Torvane
