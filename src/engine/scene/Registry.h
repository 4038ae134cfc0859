#pragma once

#include "engine/base/Strings.h"
#include "engine/scene/Component.h"

namespace Torvane::Engine {

/// The component and data-asset classes that content may name. Each folder has one function that adds its own.
class Registry {
public:
    static Registry& Current() { return Runtime::Current().Service<Registry>(); }

    template <class T>
    void Add(std::string name) {
        static_assert(std::is_default_constructible_v<T>);
        types[std::move(name)] = &TypeOf<T>();
    }

    /// Null for an unknown name.
    const ObjectType* Find(std::string_view name) const {
        const auto found = types.find(name);
        return found == types.end() ? nullptr : found->second;
    }

    /// For a tool that knows only the engine's classes: components of other types are left out instead of refused.
    bool skipUnknownComponents = false;

private:
    StringMap<const ObjectType*> types;
};

}  // namespace Torvane::Engine
