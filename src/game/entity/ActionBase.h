#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace Torvane {

/// Something an entity does over a number of player ticks: an attack, a reload, a slot switch, a meal.
class ActionBase {
public:
    using Callback = std::function<void()>;

    ActionBase(std::uint16_t id, std::int32_t ticks, Callback finish = {}, Callback cancel = {})
        : actionID(id), onFinish(std::move(finish)), onCancel(std::move(cancel)), coolDown(ticks) {}

    /// Spends one tick and tells whether the action is complete. A negative cool-down never completes.
    bool Update() {
        if (coolDown > 0) --coolDown;
        return coolDown == 0;
    }

    std::uint16_t GetActionID() const { return actionID; }
    std::int32_t GetCoolDown() const { return coolDown; }
    const Callback& GetActionFinish() const { return onFinish; }
    const Callback& GetActionCancel() const { return onCancel; }

private:
    std::uint16_t actionID;
    Callback onFinish;
    Callback onCancel;
    std::int32_t coolDown;  ///< Player ticks left.
};

}  // namespace Torvane
