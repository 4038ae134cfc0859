#pragma once

#include "baker/BakeJob.h"

namespace Torvane::Baker {

/// Bakes Maps/X.shape into the pack "Scene X". The scene has that key too; all else in it lies under "Maps/X/".
void BakeMap(BakeJob& job);

}  // namespace Torvane::Baker
