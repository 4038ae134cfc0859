#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

#include "engine/base/Log.h"
#include "engine/content/Template.h"

namespace Torvane::Testing {

inline constexpr double kFrameSeconds = 1.0 / 60;

/// An empty folder that is deleted with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string operator/(std::string_view name) const { return path + "/" + std::string(name); }

private:
    std::string path;
};

/// While it lives, a write that would take a file of this process past `bytes` fails, as it would on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t softBefore = 0;
    std::uint64_t hardBefore = 0;
    void (*signalBefore)(int) = nullptr;
};

/// Takes over the log. When it ends, the test fails for each error line that was not expected and for each expected one
/// that never came. With TORVANE_TEST_LOG set, the lines are also printed.
class LogWatcher {
public:
    LogWatcher();
    ~LogWatcher();

    /// At least one error line must contain `part`.
    void ExpectError(std::string part) { expected.push_back(std::move(part)); }
    /// Any number of error lines may contain `part`.
    void AllowError(std::string part) { allowed.push_back(std::move(part)); }
    /// How many lines of any level contain `part`.
    int Count(std::string_view part) const;
    std::vector<std::string> Lines(Engine::Log::Level level) const;

private:
    mutable std::mutex mutex;
    std::vector<std::pair<Engine::Log::Level, std::string>> lines;
    std::vector<std::string> expected;
    std::vector<std::string> allowed;
    Engine::Log::Redirect redirect;
};

/// A runtime with an injected clock, a fixed seed and a data folder of its own, and no content until a test adds some.
class EngineTest : public testing::Test {
protected:
    /// Steps frames of 1/60 s. The first frame of a runtime, and one after a scene load, counts as 0.02 s.
    void Step(int frames = 1);
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
    /// Whether `done` came true within so many simulated seconds.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10);
    /// For what waits on real sockets: steps frames, without moving the clock, until `done`. Gives up after a minute.
    bool PumpUntil(const std::function<bool()>& done);
    /// Instantiates a template given as JSON text.
    static Engine::GameObject& Spawn(std::string_view node);

    LogWatcher log;
    TempFolder dataFolder;
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{{clock, 1, dataFolder.Path()}};
};

/// Asks `done` about every millisecond of real time; false if a minute passes first.
bool Eventually(const std::function<bool()>& done);

/// The message of the exception that `action` throws; empty if it throws none.
std::string ErrorOf(const std::function<void()>& action);

testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f);

}  // namespace Torvane::Testing
