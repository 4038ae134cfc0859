#pragma once

#include "game/core/Prelude.h"
#include "game/core/Side.h"

#include <string_view>

/// Keeps a server world and a client world apart in one physics simulation: the server's copy of everything lies on
/// layers of its own, and every query takes its mask from the side that asks.
namespace Torvane::LayerManager {

inline constexpr std::string_view playerLocalLayerName = "PlayerLocal";
inline constexpr std::string_view playerLayerNameClient = "Player";
inline constexpr std::string_view playerLayerNameServer = "PlayerServer";
inline constexpr std::string_view postProcessingLayerNameClient = "PostProcessing";
inline constexpr std::string_view postProcessingLayerNameServer = "PostProcessingServer";
inline constexpr std::string_view itemLayerNameClient = "Item";
inline constexpr std::string_view itemLayerNameServer = "ItemServer";
inline constexpr std::string_view ignoreCollisionLayerName = "IgnoreCollision";

inline constexpr int PlayerLayerClient = 8;
inline constexpr int PlayerLocalLayer = 9;
/// Solid ground and scenery.
inline constexpr int PostProcessingLayer = 10;
inline constexpr int ItemLayer = 11;
inline constexpr int PlayerLayerServer = 12;
inline constexpr int PostProcessingServerLayer = 13;
inline constexpr int ItemServerLayer = 14;
inline constexpr int IgnoreCollisionLayer = 15;
inline constexpr int PlantZoneLayer = 16;
inline constexpr int SpawnerLayer = 30;

/// Given to a collider whose own exclusions must win over what another collider includes.
inline constexpr int kOverridePriority = 10;

template <class... Layers>
constexpr LayerMask MaskOf(Layers... layers) {
    return (LayerMask::Of(layers) | ...);
}

inline constexpr auto serverBulletHitLayerMask = MaskOf(PostProcessingServerLayer, PlayerLayerServer);
inline constexpr auto clientBulletHitLayerMask = MaskOf(PostProcessingLayer, PlayerLayerClient);
inline constexpr auto serverRigidbodyLayerMask =
    MaskOf(IgnoreCollisionLayer, PlayerLocalLayer, ItemServerLayer, PlayerLayerServer);
inline constexpr auto clientRigidbodyLayerMask =
    MaskOf(IgnoreCollisionLayer, PlayerLocalLayer, ItemLayer, PlayerLayerClient);
inline constexpr auto serverInteractLayerMask = MaskOf(ItemServerLayer, PlayerLayerServer, PostProcessingServerLayer);
inline constexpr auto clientInteractLayerMask = MaskOf(ItemLayer, PlayerLayerClient, PostProcessingLayer);
inline constexpr auto terrainLayerMaskServer = MaskOf(ItemServerLayer, PlayerLayerServer, PostProcessingServerLayer);
inline constexpr auto terrainLayerMaskClient =
    MaskOf(PlayerLocalLayer, ItemLayer, PlayerLayerClient, PostProcessingLayer);

constexpr int GetPlayerLayer(Side side) { return IsServer(side) ? PlayerLayerServer : PlayerLayerClient; }

constexpr int GetPostProcessingLayer(Side side) {
    return IsServer(side) ? PostProcessingServerLayer : PostProcessingLayer;
}

/// What bullets, strikes, explosions and sight tests hit.
constexpr LayerMask GetBulletHitLayerMask(Side side) {
    return IsServer(side) ? serverBulletHitLayerMask : clientBulletHitLayerMask;
}

/// What a character controller or a loose body leaves out of its collisions.
constexpr LayerMask GetRigidbodyLayerMask(Side side) {
    return IsServer(side) ? serverRigidbodyLayerMask : clientRigidbodyLayerMask;
}

/// What the use ray hits.
constexpr LayerMask GetInteractLayerMask(Side side) {
    return IsServer(side) ? serverInteractLayerMask : clientInteractLayerMask;
}

/// What this side's terrain leaves out of its collisions: the other side's layers.
constexpr LayerMask GetTerrainLayerMask(Side side) {
    return IsServer(side) ? terrainLayerMaskClient : terrainLayerMaskServer;
}

constexpr bool IsServerLayer(int layer) {
    return layer == PlayerLayerServer || layer == PostProcessingServerLayer || layer == ItemServerLayer;
}

void ChangeLayersRecursively(Transform& transform, int layer);
/// Makes the object and its descendants a server copy: on server layers, with nothing to see or hear.
void ChangeLayersToServerRecursively(GameObject& object);
/// Converts everything that is loaded. In single player this runs before the client's copy of the map arrives.
void InitializeServerObjects();
/// Removes the object's own meshes, effects and sound sources. Bones and the game's `Renderer` stay.
void DisableRender(GameObject& object);
/// Moves the object to the server twin of its layer, if that layer has one.
void ProcessLayer(GameObject& object);
void OnObjectSpawned(GameObject& object);

}  // namespace Torvane::LayerManager
