#pragma once

#include "support/game/MatchTest.h"

namespace Torvane::Testing {

/// Feeds hostile input to the real handlers of one boundary. Error lines are a fine answer to that; a crash, a hang or
/// a sanitizer's report is not. Each fuzzer is a program of its own, which keeps its match running from input to input.
class Fuzzer : public MatchTest {
public:
    /// Well-formed inputs to start from. They are made by the program itself, so they never fall behind its formats.
    virtual std::vector<Bytes> Seeds() = 0;
    virtual void Feed(ByteView input) = 0;

protected:
    static Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

private:
    void TestBody() override {}

    Log::Redirect silence{[](Log::Level, std::string_view) {}};
};

/// Defined by each fuzzer's source.
std::unique_ptr<Fuzzer> MakeFuzzer();

}  // namespace Torvane::Testing
