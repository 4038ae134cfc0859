#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace Torvane::Engine {

/// Calls its listeners in subscription order. A subscription dies with its owner. A listener may subscribe (heard from
/// the next call on), unsubscribe or destroy the event; one that throws is logged and the others still run.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;
    ~Event() { Clear(); }

    void Subscribe(const Object& owner, std::function<void(Args...)> call) {
        Listeners& list = Edit();
        if (list.size() == list.capacity()) Prune();
        list.push_back(std::make_shared<Listener>(Listener{owner, std::move(call)}));
    }

    /// `event.Subscribe(*this, &Door::OnOpened)`.
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Subscribe(Owner& owner, Method method) {
        Subscribe(owner, [&owner, method](Args... args) { (owner.*method)(args...); });
    }

    /// Ends all of the owner's subscriptions.
    void Unsubscribe(const Object& owner) {
        if (!listeners) return;
        for (const auto& listener : *listeners) {
            if (listener->owner == &owner) listener->owner = nullptr;
        }
    }

    void Clear() {
        if (!listeners) return;
        for (const auto& listener : *listeners) listener->owner = nullptr;
        listeners.reset();
    }

    void Invoke(Args... args) const {
        const std::shared_ptr<const Listeners> current = listeners;
        if (!current) return;
        for (const auto& listener : *current) {
            if (!listener->owner) continue;
            try {
                listener->call(args...);
            } catch (const std::exception& error) {
                LogFailure(listener->owner.Get(), error);
            }
        }
    }

private:
    struct Listener {
        Ref<const Object> owner;
        std::function<void(Args...)> call;
    };
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    /// The list is copied only while a call is walking it.
    Listeners& Edit() {
        if (listeners.use_count() != 1) listeners = std::make_shared<Listeners>(listeners ? *listeners : Listeners{});
        return *listeners;
    }

    void Prune() {
        std::erase_if(*listeners, [](const auto& listener) { return !listener->owner; });
    }

    std::shared_ptr<Listeners> listeners;
};

}  // namespace Torvane::Engine
