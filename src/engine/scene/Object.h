#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/Cast.h"

namespace Torvane::Engine {

class Object;

/// What an object's handles share. It outlives the object for as long as any of them does.
struct Liveness {
    Object* object;
    std::uint32_t holders;
};

/// Whatever a Ref can point to, and whatever can own a subscription, a routine or a request. Main thread only.
class Object {
public:
    Object() = default;
    /// A copy is another object: handles stay with the original.
    Object(const Object&) {}
    // Assigning touches neither object's handles, so assigning an object to itself is as harmless as any other.
    Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Object() { EmptyHandles(); }

    /// Names the object in error lines.
    virtual std::string DebugName() const;

protected:
    /// From now on every Ref to this object reads as empty.
    void EmptyHandles();

private:
    friend class WeakHandle;

    mutable Liveness* liveness = nullptr;
    bool expired = false;
};

/// The part of Ref that does not depend on the type.
class WeakHandle {
public:
    /// Null once the object is gone.
    Object* GetObject() const { return liveness ? liveness->object : nullptr; }
    explicit operator bool() const { return GetObject() != nullptr; }

protected:
    WeakHandle() = default;
    explicit WeakHandle(const Object* object);
    WeakHandle(const WeakHandle& other) : liveness(other.liveness) {
        if (liveness) ++liveness->holders;
    }
    WeakHandle(WeakHandle&& other) noexcept : liveness(std::exchange(other.liveness, nullptr)) {}
    WeakHandle& operator=(const WeakHandle& other) { return *this = WeakHandle(other); }
    WeakHandle& operator=(WeakHandle&& other) noexcept {
        std::swap(liveness, other.liveness);
        return *this;
    }
    ~WeakHandle() {
        if (liveness) Release(liveness);
    }

    [[noreturn]] static void ThrowEmpty();

private:
    friend class Object;

    static void Release(Liveness* liveness);

    Liveness* liveness = nullptr;
};

/// A weak handle that reads as empty once its object is destroyed; following an empty one throws. `T` is an Object, or
/// an interface that one implements, and may be incomplete until a handle is made from a pointer.
template <class T>
class Ref : public WeakHandle {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : WeakHandle(ObjectOf(target)), target(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : WeakHandle(other), target(other.Get()) {}

    /// Null when empty. For use at once, never to be stored.
    T* Get() const { return GetObject() ? target : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!GetObject()) ThrowEmpty();
        return *target;
    }

    /// Empty unless the object is a `U`.
    template <class U>
    Ref<U> As() const {
        return FastCast<U>(GetObject());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return GetObject() == other.GetObject();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    static const Object* ObjectOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }

    T* target = nullptr;
};

void LogFailure(const Object* culprit, const std::exception& error);

/// Runs `action`; an exception is logged with the owner's name instead of passed on.
template <class Action>
void Guarded(const Object& owner, Action&& action) {
    const Ref<const Object> culprit = owner;
    try {
        action();
    } catch (const std::exception& error) {
        LogFailure(culprit.Get(), error);
    }
}

/// Wraps a callback so that it does nothing once `owner` is gone.
template <class Callback>
auto WhileAlive(const Object& owner, Callback callback) {
    return [alive = Ref<const Object>(owner), callback = std::move(callback)](auto&&... args) mutable {
        if (alive) callback(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace Torvane::Engine
