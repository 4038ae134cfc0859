#pragma once

#include <memory>

namespace Torvane::Engine {

/// Lets the graphics card's copy of a resource find its original and notice its end, while the resource itself knows
/// nothing of the card. A copied resource is a new one.
class Identity {
public:
    Identity() = default;
    Identity(const Identity&) {}
    Identity& operator=(const Identity& other) {
        if (this != &other) token = std::make_shared<char>();
        return *this;
    }

    /// No other identity has this address for as long as somebody watches this one.
    const void* Address() const { return token.get(); }
    std::weak_ptr<const void> Watch() const { return token; }

private:
    std::shared_ptr<char> token = std::make_shared<char>();
};

}  // namespace Torvane::Engine
