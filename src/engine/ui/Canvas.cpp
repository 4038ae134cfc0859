#include "engine/ui/Canvas.h"

#include "engine/ui/UISystem.h"

namespace Torvane::Engine {

void Canvas::Describe(Fields<Canvas>& fields) {
    fields("order", &Canvas::order);
    fields("modal", &Canvas::modal);
    fields("worldSpace", &Canvas::worldSpace);
    fields("worldUnit", &Canvas::worldUnit);
}

void Canvas::OnEnable() { UISystem::Current().Show(*this); }

void Canvas::OnDisable() { UISystem::Current().Hide(*this); }

}  // namespace Torvane::Engine
