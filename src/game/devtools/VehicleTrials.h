#pragma once

#include "game/entity/vehicles/CarState.h"

#include <vector>

namespace Torvane {

class MovementAbstract;

/// Drives car simulations that have no entity, one at a time, and keeps its own object behind the one that is driven.
/// Tab takes the next car and R puts the present one back where it started.
class TestDrive final : public Engine::Component {
public:
    static void Describe(Fields<TestDrive>& fields);

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    std::vector<Ref<MovementAbstract>> cars;
    std::vector<CarState> starts;
    std::size_t driven = 0;
};

}  // namespace Torvane
