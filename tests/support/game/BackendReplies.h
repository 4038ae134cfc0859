#pragma once

#include "game/online/BackendHandler.h"

namespace Torvane::Testing {

/// Stands in for the callback of any operation of BackendHandler, and keeps what it is given as JSON.
struct Catch {
    template <class T>
    void operator()(const T& result) const {
        results->push_back(Engine::ToJson(result));
    }

    std::shared_ptr<std::vector<Json>> results = std::make_shared<std::vector<Json>>();
};

/// Whether `actual` is `expected`, but for further members of objects and further items at the end of lists.
inline bool Includes(const Json& actual, const Json& expected) {
    if (actual.IsObject() && expected.IsObject()) {
        return std::ranges::all_of(expected.Members(), [&](const Json::Member& member) {
            return Includes(actual[member.name], member.value);
        });
    }
    if (!actual.IsArray() || !expected.IsArray() || expected.Items().empty()) return actual == expected;
    return actual.Items().size() >= expected.Items().size() &&
           std::ranges::equal(std::span(actual.Items()).first(expected.Items().size()), expected.Items(), Includes);
}

}  // namespace Torvane::Testing
