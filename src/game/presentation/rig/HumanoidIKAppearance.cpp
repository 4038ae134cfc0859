// The part of the rig that only a client sees: its clothes, their colour, and the head that must not block the view.

#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "game/item/view/ItemBehaviour.h"
#include "game/presentation/rig/HumanoidIK.h"

namespace Torvane {
namespace {

/// A camera nearer to the eye than this is inside the head.
constexpr float kHeadClearance = 0.3f;

template <class Change>
void ChangeMaterials(const HumanoidIK& rig, std::string_view namePart, Change change) {
    // The materials are changed in place, and part of a name is enough: "team" also matches
    // "team_shirt".
    for (const auto& mesh : rig.GetAllSkinnedMeshRenderers()) {
        for (Engine::Material& material : mesh->Materials()) {
            if (Strings::Contains(material.name, namePart)) change(material);
        }
    }
}

}  // namespace

// Takes the camera to be inside the head until LateUpdate measures it. When following ends,
// LateUpdate returns early, so the head and the front marks must be put back here.
void HumanoidIK::UpdateViewMode(bool isNewTarget) {
    isFollowed = isNewTarget;
    if (itemBehaviour) itemBehaviour->isCurrent = isNewTarget;
    SetHeadHidden(isNewTarget);
    SetBodyHidden(false);
    if (!isNewTarget) HoldInFront(false);
}

void HumanoidIK::LateUpdate() {
    if (!isFollowed || !cameraRoot) return;
    const auto camera = Engine::Camera::Main();
    // With no camera the view counts as inside. At 0.25 from the camera root the head is hidden,
    // at 0.3 it is shown.
    const bool inside = !camera || Distance(camera->GetTransform().Position(), cameraRoot->Position()) < kHeadClearance;
    if (inside != headHidden) SetHeadHidden(inside);
    // A new item or new clothes change the hierarchy.
    if (inside != heldInFront || GameObject::HierarchyRevision() != heldInFrontAtRevision) HoldInFront(inside);
}

void HumanoidIK::HoldInFront(bool inFront) {
    heldInFront = inFront;
    heldInFrontAtRevision = GameObject::HierarchyRevision();
    const auto mark = [inFront](GameObject& object) {
        if (const auto mesh = object.GetComponent<Engine::MeshRenderer>()) mesh->inFront = inFront;
    };
    GetGameObject().Visit(true, mark);
    // The item holder hangs under the pivot, beside this object and not below it, so the visit
    // above does not reach it.
    if (itemHolder) itemHolder->GetGameObject().Visit(true, mark);
}

void HumanoidIK::SetHeadHidden(bool hidden) {
    headHidden = hidden;
    if (hidden) {
        ChangeMaterials(*this, "head", [this](Engine::Material& material) {
            // The swapped material carries the invisible one's name, by which it is found again
            // for the way back. Hiding twice keeps the saved head, as long as that name does not
            // contain "head".
            materialHead = std::exchange(material, materialInvincible);
        });
    } else if (materialHead) {
        ChangeMaterials(*this, materialInvincible.name,
                        [this](Engine::Material& material) { material = *materialHead; });
    }
}

void HumanoidIK::SetBodyHidden(bool hidden) {
    if (hidden == bodyHidden) return;
    bodyHidden = hidden;
    for (const auto& mesh : GetAllSkinnedMeshRenderers()) mesh->SetEnabled(!hidden);
}

void HumanoidIK::SetTeamColor(Color color) {
    teamColor = color;
    ChangeMaterials(*this, "team", [color](Engine::Material& material) { material.color = color; });
}

void HumanoidIK::AddClothes(const GameObject& clothes) {
    const auto mesh = Instantiate(clothes, GetTransform()).GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    if (!mesh) return;
    for (const std::string& name : boneMap.Bind(*mesh)) Log::Warning("Unable to map bone {} to target skeleton", name);
    // New clothes have missed earlier changes, so the dye, the hidden head and the hidden body are
    // applied again. LateUpdate renews the front marks when it sees the changed hierarchy.
    if (teamColor) SetTeamColor(*teamColor);
    if (headHidden) SetHeadHidden(true);
    mesh->SetEnabled(!bodyHidden);
}

void HumanoidIK::DestroyClothes() {
    for (const auto& mesh : GetAllSkinnedMeshRenderers()) Destroy(mesh->GetGameObject());
}

std::vector<Ref<Engine::SkinnedMeshRenderer>> HumanoidIK::GetAllSkinnedMeshRenderers() const {
    return GetComponentsInChildren<Engine::SkinnedMeshRenderer>();
}

}  // namespace Torvane
