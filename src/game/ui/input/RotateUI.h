#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

/// Keeps an element of the interface turning, as a spinner does.
class RotateUI final : public Engine::Component {
public:
    static void Describe(Fields<RotateUI>& fields) { fields("rotationSpeed", &RotateUI::rotationSpeed); }

    void Update() override { GetTransform().Rotate({0, 0, rotationSpeed * Time::Delta()}); }

private:
    float rotationSpeed = 5;  ///< Degrees a second.
};

}  // namespace Torvane
