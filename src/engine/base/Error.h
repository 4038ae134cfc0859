#pragma once

#include <fmt/core.h>

#include <stdexcept>

namespace Torvane::Engine {

/// A failure whose message is fit for the log. The frame loop catches it per callback.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw Error(fmt::format(format, std::forward<Args>(args)...));
}

/// Runs `action`; an Error from it gets `context`, such as a file's or a field's name, put before its message.
template <class Action>
decltype(auto) WithErrorContext(std::string_view context, Action&& action) {
    try {
        return action();
    } catch (const Error& error) {
        Fail("{}: {}", context, error.what());
    }
}

}  // namespace Torvane::Engine
