#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

/// The start or the finish line of a bunny-hop course.
class BhopStartFinish final : public Engine::Component {
public:
    static void Describe(Engine::Fields<BhopStartFinish>& fields) { fields("isStart", &BhopStartFinish::isStart); }

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool isStart = false;
};

/// The volume under a stretch of a bunny-hop course, which catches those who fall and puts them back.
class CheckPoint final : public Engine::Component {
public:
    static void Describe(Engine::Fields<CheckPoint>& fields) { fields("isBackToSpawn", &CheckPoint::isBackToSpawn); }

    void OnTriggerEnter(Engine::Collider& other) override;
    /// Whether falling in here restarts the run.
    bool IsBackToSpawn() const { return isBackToSpawn; }

    Ref<Transform> Respawn;  ///< Set by the mode, on the server.

private:
    bool isBackToSpawn = false;
};

}  // namespace Torvane
