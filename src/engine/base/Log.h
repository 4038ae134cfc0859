#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// The process's log, on stderr. Any thread may write. Control characters are escaped, so that a peer's text cannot
/// forge a line.
namespace Torvane::Engine::Log {

/// Debug lines are for whoever is chasing a fault, so they are left out unless asked for.
enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view line);
void Write(Level level, fmt::string_view format, fmt::format_args args);

void ShowDebug(bool shown);
bool DebugShown();

/// Formats nothing while debug lines are left out.
template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    if (DebugShown()) Write(Level::Debug, format, fmt::make_format_args(args...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, format, fmt::make_format_args(args...));
}

/// While it lives, lines go to `sink` instead of stderr, one at a time.
class Redirect {
public:
    using Sink = std::function<void(Level, std::string_view)>;

    explicit Redirect(Sink sink);
    ~Redirect();
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

private:
    Sink previous;
};

}  // namespace Torvane::Engine::Log
