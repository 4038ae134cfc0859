/*
 * Plays out a magazine change from animation events, using copies of the gun's magazine held in
 * the hand. The gun's own magazine is only hidden meanwhile, and Finish shows it again, whether
 * the change is completed or broken off. Dropping and showing a new magazine are ignored while the
 * hand holds none.
 */
#include "game/presentation/rig/MagazineHandling.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LayerManager.h"

namespace Torvane {
namespace {

constexpr double kLitterSeconds = 6;

GameObject& CopyAt(const GameObject& original, const Transform& place, Transform& hand) {
    return Instantiate(original, place.Position(), place.Rotation(), hand);
}

void LetFall(GameObject& magazine) {
    magazine.SetParent(nullptr);
    // Off the layers that bullets and sight are tested against.
    magazine.SetLayerRecursively(LayerManager::IgnoreCollisionLayer);
    if (const auto mesh = magazine.GetComponent<Engine::MeshRenderer>()) {
        const Engine::Bounds bounds = mesh->LocalBounds();
        // The box takes its size and centre from the mesh, so a magazine without one falls with no
        // collider.
        magazine.AddComponent<Engine::BoxCollider>(bounds.Size(), bounds.Center());
    }
    auto& body = magazine.AddComponent<Engine::Rigidbody>();
    body.includeLayers = LayerMask::Of(LayerManager::GetPostProcessingLayer(Side::CLIENT));
    body.excludeLayers = LayerMask{LayerManager::GetRigidbodyLayerMask(Side::CLIENT)};
    Destroy(magazine, kLitterSeconds);
}

}  // namespace

void MagazineHandling::OnEvent(std::string_view name, GameObject& gunMagazine, Transform& hand) {
    if (name == "take_mag") {
        Take(gunMagazine, hand);
    } else if (name == "drop_mag" && mag) {
        Drop(gunMagazine, hand);
    } else if (name == "take_new_mag" && mag) {
        mag->SetActive(true);
    } else if (name == "insert_mag") {
        Finish();
    }
}

void MagazineHandling::Finish() {
    Destroy(std::exchange(mag, nullptr));
    if (hidden) std::exchange(hidden, nullptr)->SetActive(true);
}

void MagazineHandling::Take(GameObject& gunMagazine, Transform& hand) {
    // Clears up a change that was broken off, so that its copy is not left in the hand.
    Finish();
    mag = CopyAt(gunMagazine, gunMagazine.GetTransform(), hand);
    hidden = gunMagazine;
    gunMagazine.SetActive(false);
}

void MagazineHandling::Drop(const GameObject& gunMagazine, Transform& hand) {
    GameObject& spent = *mag;
    mag = CopyAt(gunMagazine, spent.GetTransform(), hand);
    // The new copy stays hidden until "take_new_mag" shows it.
    mag->SetActive(false);
    LetFall(spent);
}

}  // namespace Torvane
