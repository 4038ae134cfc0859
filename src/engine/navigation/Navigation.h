#pragma once

#include <optional>

#include "engine/base/Math.h"

/// Questions to the navigation mesh of the current runtime: that of its oldest enabled NavMeshSurface.
namespace Torvane::Engine::Navigation {

/// The walkable point nearest to `point`, on the ground, however far away it is.
std::optional<Vector3> NearestPoint(Vector3 point);
/// Whether one can walk between the walkable points nearest to the two. The smallest patches of a mesh share one mark,
/// so for two of those it may answer yes although they do not connect.
bool Connects(Vector3 from, Vector3 to);

}  // namespace Torvane::Engine::Navigation
