#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Physics.h"

namespace Torvane::Engine::Navigation {

std::optional<Vector3> NearestPoint(Vector3 point) {
    const Asset<NavMesh> mesh = NavigationWorld::Current().Mesh();
    const std::optional<NavMesh::Place> place = mesh ? mesh->Nearest(point) : std::nullopt;
    if (!place) return std::nullopt;
    constexpr float kTolerance = NavigationWorld::kGroundTolerance;
    const auto ground = Physics::RaycastScenery(place->point + kUp * kTolerance, kDown, 2 * kTolerance);
    return ground ? ground->point : place->point;
}

}  // namespace Torvane::Engine::Navigation
