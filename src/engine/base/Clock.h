#pragma once

namespace Torvane::Engine {

/// Where a runtime gets the time from, in seconds.
class Clock {
public:
    virtual ~Clock() = default;

    /// Never goes back; its origin means nothing.
    virtual double Monotonic() const = 0;
    virtual double Unix() const = 0;
};

class SystemClock final : public Clock {
public:
    double Monotonic() const override;
    double Unix() const override;
};

/// Moves only when told to, so that a long match can be played in seconds.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double unixAtStart = 1'800'000'000) : unixAtStart(unixAtStart) {}

    void Advance(double seconds) { elapsed += seconds; }
    double Monotonic() const override { return elapsed; }
    double Unix() const override { return unixAtStart + elapsed; }

private:
    double unixAtStart;
    double elapsed = 0;
};

}  // namespace Torvane::Engine
