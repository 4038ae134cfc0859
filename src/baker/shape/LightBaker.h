#pragma once

#include <span>

#include "baker/shape/Sketch.h"

namespace Torvane::Baker {

/// Fills in the light of every corner from the sketch's Lighting.
void BakeLight(Sketch& sketch, std::span<const SketchMaterial> materials);

/// Drops the polygons that lie inside a solid or flat against one. Only for a sketch whose parts never move.
void RemoveUnseen(Sketch& sketch, std::span<const SketchMaterial> materials);

}  // namespace Torvane::Baker
