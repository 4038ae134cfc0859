#pragma once

#include <optional>

#include "engine/base/Math.h"

/// Questions to the navigation mesh of the current runtime: that of its oldest enabled NavMeshSurface.
namespace Torvane::Engine::Navigation {

/// The walkable point nearest to `point`, on the ground, however far away it is.
std::optional<Vector3> NearestPoint(Vector3 point);

}  // namespace Torvane::Engine::Navigation
