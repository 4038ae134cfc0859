/*
 * Turns object trees into server copies: each node, inactive ones too, loses its drawables and
 * audio sources and then moves to the server twin of its layer. One pass converts the roots of all
 * loaded scenes, and the same conversion serves a single object that has spawned.
 */
#include "game/core/LayerManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Drawable.h"
#include "engine/scene/Scene.h"

namespace Torvane::LayerManager {

void ChangeLayersRecursively(Transform& transform, int layer) { transform.GetGameObject().SetLayerRecursively(layer); }

void ChangeLayersToServerRecursively(GameObject& object) {
    object.Visit(true, [](GameObject& node) {
        DisableRender(node);
        ProcessLayer(node);
    });
}

void InitializeServerObjects() {
    // The lasting objects are left alone: in single player they are the client's overlay, toasts and sounds.
    for (const auto& scene : Engine::Scenes::Current().Loaded())
        for (const auto& root : scene->Roots()) ChangeLayersToServerRecursively(*root);
}

void DisableRender(GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!dynamic_cast<Engine::Drawable*>(component.get()) && !dynamic_cast<Engine::AudioSource*>(component.get()))
            continue;
        component->SetEnabled(false);
        Destroy(*component);
    }
}

// Server layers fall to the default case, so converting an object twice changes nothing more: 8
// becomes 12, and 12 stays 12.
void ProcessLayer(GameObject& object) {
    switch (object.Layer()) {
        case PlayerLayerClient: object.SetLayer(PlayerLayerServer); break;
        case PostProcessingLayer: object.SetLayer(PostProcessingServerLayer); break;
        case ItemLayer: object.SetLayer(ItemServerLayer); break;
        default: break;
    }
}

void OnObjectSpawned(GameObject& object) { ChangeLayersToServerRecursively(object); }

}  // namespace Torvane::LayerManager
