#pragma once

#include <vector>

#include "engine/platform/OnlineServices.h"

namespace Torvane::Engine {

/// The texts are the store's own, in the player's language and currency.
struct Product {
    std::string id;
    std::string title;
    std::string price;
};

struct Purchase {
    std::string productId;
    std::string token;  ///< The proof of payment. Keep it out of the log.
};

/// An application store that sells consumables. A request is answered through the events.
class Store : public Object {
public:
    enum class Kind { GooglePlay, AppleAppStore };

    /// The sandbox, unless a port has provided its own through `Runtime::Provide`.
    static Store& Current();

    /// Whose tokens it hands out.
    virtual Kind GetKind() const = 0;
    virtual void Initialize(const std::vector<std::string>& productIds) = 0;
    virtual std::vector<Product> Products() const = 0;
    virtual void Buy(const std::string& productId) = 0;
    /// What has been paid for and not finished yet, also in an earlier run.
    virtual std::vector<Purchase> Unfinished() const = 0;
    /// Says that the goods have been delivered.
    virtual void Finish(const Purchase& purchase) = 0;

    Event<> initialized;
    Event<const ServiceFailure&> initializationFailed;
    Event<const Purchase&> purchased;
    Event<const std::string&, const ServiceFailure&> purchaseFailed;  ///< With the product's id.
};

}  // namespace Torvane::Engine
