#pragma once

#include <string>

#include "engine/scene/Event.h"

namespace Torvane::Engine {

/// Work that finishes in a later frame, such as a scene load. A routine can `co_await` a shared pointer to one.
class Operation {
public:
    bool IsDone() const { return done; }
    bool Succeeded() const { return done && error.empty(); }
    /// Why it failed; empty otherwise.
    const std::string& GetError() const { return error; }
    /// 0..1.
    float Progress() const { return progress; }

    void SetProgress(float value) { progress = value; }
    /// An empty `failure` means success.
    void Finish(std::string failure = {}) {
        error = std::move(failure);
        done = true;
        if (error.empty()) progress = 1;
        completed.Invoke(*this);
    }

    Event<const Operation&> completed;

private:
    std::string error;
    float progress = 0;
    bool done = false;
};

}  // namespace Torvane::Engine
