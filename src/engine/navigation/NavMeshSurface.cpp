/*
 * Keeps the component in the current runtime's list of surfaces while it is enabled; the list's
 * first entry supplies the mesh.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/navigation/NavigationWorld.h"

namespace Torvane::Engine {

void NavMeshSurface::Describe(Fields<NavMeshSurface>& fields) { fields("mesh", &NavMeshSurface::mesh); }

void NavMeshSurface::OnEnable() { NavigationWorld::Current().surfaces.emplace_back(*this); }

void NavMeshSurface::OnDisable() { std::erase(NavigationWorld::Current().surfaces, this); }

}  // namespace Torvane::Engine
