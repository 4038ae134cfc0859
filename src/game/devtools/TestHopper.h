#pragma once

#include "game/entity/EntityState.h"

namespace Torvane {

/// For developer scenes: plays the movement on its object as a practised player would, hopping round in a circle.
class TestHopper final : public Engine::Component {
public:
    static void Describe(Engine::Fields<TestHopper>& fields);

    void FixedUpdate() override;

private:
    EntityState state;
    float turnRate = 90;  ///< Degrees a second.
    float yaw = 0;
};

}  // namespace Torvane
