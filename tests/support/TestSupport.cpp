/*
 * Holds the shared groundwork of the tests: guards that undo their change to the process or the
 * disk when they end, a log recorder that turns stray error lines into failures, and ways to wait.
 * Simulated waiting advances the manual clock frame by frame, while waiting on sockets or
 * processes polls in real time.
 */
#include "support/TestSupport.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace Torvane::Testing {

using namespace Engine;

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / "torvane-test-XXXXXX") {
    // mkdtemp replaces the X's in place, so `path` holds the real name afterwards.
    if (!mkdtemp(path.data())) Fail("cannot make {}", path);
}

TempFolder::~TempFolder() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    softBefore = limit.rlim_cur;
    hardBefore = limit.rlim_max;
    // Ignored, the signal that the limit raises leaves the write to fail with an error instead of ending the process.
    signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops. The hard one stays, since an ordinary process could not raise it
    // again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    const rlimit before{softBefore, hardBefore};
    // The limit goes back before the signal handler, so that no write in between can end the
    // process.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
}

// The callback fills `lines` under the lock that the readers take. The redirect is the last
// member, so it is built after all that it writes to and is destroyed before it.
LogWatcher::LogWatcher()
    : redirect([this, echo = std::getenv("TORVANE_TEST_LOG") != nullptr](Log::Level level, std::string_view line) {
          const std::scoped_lock lock(mutex);
          lines.emplace_back(level, line);
          if (echo) fmt::print(stderr, "{} {}\n", "DIWE"[static_cast<int>(level)], line);
      }) {}

// In EngineTest the watcher is the first member and so ends last, which means that errors logged
// while the runtime shuts down are judged too.
LogWatcher::~LogWatcher() {
    constexpr int kMostReports = 10;
    const std::vector<std::string> errors = Lines(Log::Level::Error);
    for (const std::string& part : expected) EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(part)));
    int reports = 0;
    for (const std::string& line : errors) {
        const auto inLine = [&line](const std::string& part) { return Strings::Contains(line, part); };
        if (std::ranges::any_of(expected, inLine) || std::ranges::any_of(allowed, inLine)) continue;
        // Past ten reports the rest are passed over, as one fault may repeat its line every frame.
        if (++reports <= kMostReports) ADD_FAILURE() << "unexpected error line: " << line;
    }
}

int LogWatcher::Count(std::string_view part) const {
    const std::scoped_lock lock(mutex);
    return static_cast<int>(
        std::ranges::count_if(lines, [part](const auto& line) { return Strings::Contains(line.second, part); }));
}

std::vector<std::string> LogWatcher::Lines(Log::Level level) const {
    const std::scoped_lock lock(mutex);
    std::vector<std::string> found;
    for (const auto& line : lines) {
        if (line.first == level) found.push_back(line.second);
    }
    return found;
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock->Advance(kFrameSeconds);
        runtime.Frame();
    }
}

bool EngineTest::StepUntil(const std::function<bool()>& done, double seconds) {
    // `done` is asked before the time is checked, so it gets a last chance after the final frame,
    // and 0 seconds still asks once.
    for (double waited = 0; !done(); waited += kFrameSeconds) {
        if (waited >= seconds) return false;
        Step();
    }
    return true;
}

bool EngineTest::PumpUntil(const std::function<bool()>& done) {
    return Eventually([&] {
        runtime.Frame();
        return done();
    });
}

GameObject& EngineTest::Spawn(std::string_view node) { return Instantiate(Template(Json::Parse(node)).Root()); }

bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string ErrorOf(const std::function<void()>& action) {
    try {
        // Only what derives from std::exception is caught; anything else passes on to the caller.
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    // A distance that is not a number fails this comparison, and so counts as not near.
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << ToJson(actual).Dump() << " is not near " << ToJson(expected).Dump();
}

}  // namespace Torvane::Testing
