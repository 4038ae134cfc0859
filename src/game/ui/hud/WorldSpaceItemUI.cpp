/*
 * Places a marker at its target, then lets it trail the target after the frame's updates, turning
 * and scaling it for the main camera. It destroys itself once the target is gone, so SetTarget
 * must come before its first LateUpdate.
 */
#include "game/ui/hud/WorldSpaceItemUI.h"

#include "engine/graphics/Camera.h"

namespace Torvane {

void WorldSpaceItemUI::Describe(Fields<WorldSpaceItemUI>& fields) {
    fields("minScale", &WorldSpaceItemUI::minScale);
    fields("maxScale", &WorldSpaceItemUI::maxScale);
    fields("minDistance", &WorldSpaceItemUI::minDistance);
    fields("maxDistance", &WorldSpaceItemUI::maxDistance);
    fields("followSpeed", &WorldSpaceItemUI::followSpeed);
}

void WorldSpaceItemUI::SetTarget(Ref<Transform> newTarget, Vector3 newOffset) {
    target = std::move(newTarget);
    offset = newOffset;
    if (!target) return;
    // Jumps straight to the target, as gliding there from the spawn point would show.
    GetTransform().SetPosition(target->Position() + offset);
    FaceCamera();
}

void WorldSpaceItemUI::LateUpdate() {
    if (!target) return Destroy(GetGameObject());
    Transform& transform = GetTransform();
    // A followSpeed of 0 leaves the marker where SetTarget put it.
    transform.SetPosition(Lerp(transform.Position(), target->Position() + offset, Time::Delta() * followSpeed));
    FaceCamera();
}

void WorldSpaceItemUI::FaceCamera() {
    const Ref<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera) return;
    Transform& transform = GetTransform();
    const Vector3 eye = camera->GetTransform().Position();
    // With the default limits a distance of 500.5 gives 0.5, and so a scale of 0.55.
    const float farness = InverseLerp(minDistance, maxDistance, Distance(eye, transform.Position()));
    transform.LookAt(eye);
    transform.SetLocalScale(Vector3(Lerp(minScale, maxScale, farness)));
}

}  // namespace Torvane
