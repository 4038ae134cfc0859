#pragma once

#include <span>

#include "baker/shape/Sketch.h"

namespace Torvane::Baker {

/// Fills in the light of every corner from the sketch's Lighting. Materials that glow or are transparent neither cast
/// shade nor receive it.
void BakeLight(Sketch& sketch, std::span<const SketchMaterial> materials);

}  // namespace Torvane::Baker
