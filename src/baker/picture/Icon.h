#pragma once

#include "baker/BakeJob.h"
#include "engine/content/Model.h"

namespace Torvane::Baker {

/// A PNG of the model on a transparent ground. A long thing, such as a gun, is seen from its side, pointing right, in a
/// picture twice as wide as high; a figure as a bust; anything else from the front and above, in a square.
Engine::Bytes DrawIcon(const Engine::Model& model, int height = 128);

/// Bakes a model, and its icon under "Icons/" and the last part of its key.
void BakeModelWithIcon(BakeJob& job);
/// Bakes a model, and a larger icon under the last part of its key followed by " Icon".
void BakeCosmetic(BakeJob& job);

}  // namespace Torvane::Baker
