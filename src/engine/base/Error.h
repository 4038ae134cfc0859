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

}  // namespace Torvane::Engine
