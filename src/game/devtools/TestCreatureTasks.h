#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

/// The developer scene "Creature Tasks": starts an offline match and sets animals down before the player whose
/// behaviour is put together from the small tasks instead of the brain.
class TestCreatureTasks final : public Engine::Component {
public:
    static void Describe(Engine::Fields<TestCreatureTasks>& fields);

    void Start() override;

private:
    Routine Run();

    std::string gameMode = "werewolf";  ///< One that saves nothing.
    std::string map = "Moor";
    std::vector<std::uint8_t> entityIDs;
};

}  // namespace Torvane
