#pragma once

#include "engine/scene/GameObject.h"

namespace Torvane::Engine {

/// Opens one of the sandbox's templates, which its "Btn_Cancel" and the input button "Cancel" close.
GameObject& OpenSandboxScreen(std::string_view key);

}  // namespace Torvane::Engine
