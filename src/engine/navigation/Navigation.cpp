/*
 * Answers both questions by moving the given points onto the current mesh; without a mesh there is
 * no point and no connection.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Physics.h"

namespace Torvane::Engine::Navigation {

std::optional<Vector3> NearestPoint(Vector3 point) {
    const Asset<NavMesh> mesh = NavigationWorld::Current().Mesh();
    const std::optional<NavMesh::Place> place = mesh ? mesh->Nearest(point) : std::nullopt;
    if (!place) return std::nullopt;
    constexpr float kTolerance = NavigationWorld::kGroundTolerance;
    // The ray starts 0.9 above the mesh and runs 1.8 down; where it hits nothing, the mesh's own
    // point stands.
    const auto ground = Physics::RaycastScenery(place->point + kUp * kTolerance, kDown, 2 * kTolerance);
    return ground ? ground->point : place->point;
}

bool Connects(Vector3 from, Vector3 to) {
    const Asset<NavMesh> mesh = NavigationWorld::Current().Mesh();
    const std::optional<NavMesh::Place> start = mesh ? mesh->Nearest(from) : std::nullopt;
    const std::optional<NavMesh::Place> end = start ? mesh->Nearest(to) : std::nullopt;
    return end && (start->island & end->island) != 0;
}

}  // namespace Torvane::Engine::Navigation
