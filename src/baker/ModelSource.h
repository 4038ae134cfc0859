#pragma once

#include "baker/BakeJob.h"
#include "engine/content/Model.h"

namespace Torvane::Baker {

/// Runs a shape file under the content folder, and lights what it draws.
Engine::Model DrawModel(BakeJob& job, const std::string& path);

void BakeModel(BakeJob& job);

}  // namespace Torvane::Baker
