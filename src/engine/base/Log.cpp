/*
 * Passes each log line, under one mutex, to the current Redirect's sink or else to a coloured
 * console on stderr. The sink and console live in one static Output, while the debug switch is a
 * separate atomic that can be read without the lock.
 */
#include "engine/base/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <mutex>

namespace Torvane::Engine::Log {
namespace {

struct Output {
    Output() { console.set_pattern("%H:%M:%S.%e %^%l%$ %v"); }

    std::mutex mutex;
    Redirect::Sink sink;
    // The `_st` sink does no locking of its own and relies on `mutex`.
    spdlog::logger console{"torvane", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
};

std::atomic<bool> debugShown = false;

Output& GetOutput() {
    static Output output;
    return output;
}

std::string Escaped(std::string_view line) {
    std::string result;
    for (const char c : line) {
        // Without the cast, bytes of UTF-8 text would be negative where char is signed and be
        // escaped as well. A newline becomes \x0a.
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) {
            result += fmt::format("\\x{:02x}", static_cast<int>(c));
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

void Write(Level level, std::string_view line) {
    if (level == Level::Debug && !DebugShown()) return;
    Output& output = GetOutput();
    const std::scoped_lock lock(output.mutex);
    // The sink gets the line unescaped. It runs with the mutex held, so it must not log anything
    // itself.
    if (output.sink) return output.sink(level, line);
    // In the order of Level, whose number is the index.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                     spdlog::level::err};
    output.console.log(kLevels[static_cast<int>(level)], Escaped(line));
}

void Write(Level level, fmt::string_view format, fmt::format_args args) { Write(level, fmt::vformat(format, args)); }

void ShowDebug(bool shown) {
    debugShown = shown;
    // The console drops lines below its own level, which is info by default.
    const std::scoped_lock lock(GetOutput().mutex);
    GetOutput().console.set_level(shown ? spdlog::level::debug : spdlog::level::info);
}

bool DebugShown() { return debugShown; }

// Keeps the sink it replaces and puts it back at the end, so nested redirects must end in reverse
// order.
Redirect::Redirect(Sink sink) {
    const std::scoped_lock lock(GetOutput().mutex);
    previous = std::exchange(GetOutput().sink, std::move(sink));
}

Redirect::~Redirect() {
    const std::scoped_lock lock(GetOutput().mutex);
    GetOutput().sink = std::move(previous);
}

}  // namespace Torvane::Engine::Log
