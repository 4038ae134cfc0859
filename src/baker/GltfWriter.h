#pragma once

#include "engine/content/Model.h"

namespace Torvane::Baker {

/// The binary glTF file that Model::Load reads back as `model`. Images are not written.
Engine::Bytes WriteGltf(const Engine::Model& model);

}  // namespace Torvane::Baker
