/*
 * Adds the graphics types to a registry, each under a string equal to its class name.
 */
#include "engine/graphics/Registration.h"

#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/SkyController.h"
#include "engine/graphics/Skybox.h"
#include "engine/graphics/TerrainRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/scene/Registry.h"

namespace Torvane::Engine {

void RegisterGraphics(Registry& registry) {
    // The names are plain strings, independent of the classes, so renaming a class does not change
    // the name it is registered under. A new graphics type needs its own line here, and its header
    // above, to be registered by this function.
    registry.Add<BlobShadow>("BlobShadow");
    registry.Add<Camera>("Camera");
    registry.Add<Light>("Light");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<ParticleSystem>("ParticleSystem");
    registry.Add<PostProcessVolume>("PostProcessVolume");
    registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Add<SkyController>("SkyController");
    registry.Add<Skybox>("Skybox");
    registry.Add<TerrainRenderer>("TerrainRenderer");
    registry.Add<TrailRenderer>("TrailRenderer");
}

}  // namespace Torvane::Engine
