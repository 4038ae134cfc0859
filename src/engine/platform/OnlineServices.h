#pragma once

#include "engine/scene/Operation.h"

#include <memory>
#include <string_view>

// What a store's platform offers an application. The desktop has none of it, so these succeed without doing anything;
// a port provides its own through `Runtime::Provide`.
namespace Torvane::Engine {

#if defined(__ANDROID__) || defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
inline constexpr bool kIsMobilePlatform = true;
#else
inline constexpr bool kIsMobilePlatform = false;
#endif

/// Why a service could not do what it was asked.
struct ServiceFailure {
    std::string reason;     ///< The service's own name for the error.
    std::string message{};  ///< May be empty.
};

/// The core on which the platform's other services stand.
class OnlineServices : public Object {
public:
    virtual std::shared_ptr<const Operation> Initialize(std::string_view /*environment*/) {
        auto operation = std::make_shared<Operation>();
        operation->Finish();
        return operation;
    }
};

/// Tells the publisher where an installation came from.
class Attribution : public Object {
public:
    virtual void Initialize(std::string_view /*applicationKey*/) {}
};

}  // namespace Torvane::Engine
