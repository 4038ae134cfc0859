#pragma once

#include <functional>
#include <span>

#include "baker/shape/Script.h"
#include "engine/base/Strings.h"

namespace Torvane::Baker {

using Function = std::function<Value(std::span<const Value>)>;

/// The names known in one block of a script. It lives on the stack, inside the scope that encloses it in the text.
struct Scope {
    /// A piece of script with the scope that it was written in.
    struct Closure {
        const Statement* statement = nullptr;
        const Scope* scope = nullptr;
    };

    const Scope* parent = nullptr;
    Engine::StringMap<Value> variables;
    Engine::StringMap<Function> functions;
    Engine::StringMap<Closure> definitions;

    /// Searches outwards; null when no scope has the name.
    template <class T>
    const T* Find(Engine::StringMap<T> Scope::* names, std::string_view name) const {
        for (const Scope* scope = this; scope; scope = scope->parent) {
            const auto found = (scope->*names).find(name);
            if (found != (scope->*names).end()) return &found->second;
        }
        return nullptr;
    }

    Value Evaluate(const Expression& expression) const;
    /// Adds `sin`, `min`, `mix` and the other pure functions.
    void AddMathFunctions();
};

/// Throws unless a function got exactly that many arguments.
void ExpectArguments(std::span<const Value> arguments, size_t count);

}  // namespace Torvane::Baker
