/*
 * Registers a component with Graphics while it is enabled, and only then.
 */
#include "engine/graphics/Drawable.h"

#include "engine/graphics/Graphics.h"

namespace Torvane::Engine {

void Drawable::OnEnable() { Graphics::Current().Add(*this); }

void Drawable::OnDisable() { Graphics::Current().Remove(*this); }

}  // namespace Torvane::Engine
