#pragma once

#include <cstdint>
#include <span>

#include "engine/base/ByteStream.h"
#include "engine/base/Math.h"

namespace Torvane::Engine {

/// The walker that a navigation mesh is made for, and how finely the world is sampled. Lengths are world units.
struct NavMeshSettings {
    float cellSize = 0.2f;  ///< Build time grows with its inverse square: 0.2 suits buildings, 0.4 an island.
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float stepHeight = 0.4f;
    float maxSlope = 48;       ///< Degrees.
    float minIslandArea = 25;  ///< Smaller patches that connect to nothing, such as the tops of crates, are dropped.
};

/// Finds where one can walk on the triangles (three indices each, world space, cross(b - a, c - a) pointing out) and
/// returns the contents of a ".nav" file. Throws when there is no such place.
Bytes BuildNavMesh(std::span<const Vector3> vertices, std::span<const std::uint32_t> indices,
                   const NavMeshSettings& settings = {});

}  // namespace Torvane::Engine
