#pragma once

#include <memory>

namespace Torvane {

class User;

/// Hears of the users whom the server admits and loses.
class INetworkEvent {
public:
    virtual void OnConnected(const std::shared_ptr<User>& user) = 0;
    virtual void OnDisconnected(const std::shared_ptr<User>& user) = 0;
    virtual void OnTimeout(const std::shared_ptr<User>& user) = 0;

protected:
    ~INetworkEvent() = default;
};

}  // namespace Torvane
