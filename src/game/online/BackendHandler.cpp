#include "game/online/BackendHandler.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Torvane {

bool BackendHandler::HasConnection() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool connected = false;
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
        connected = connected || (each->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
    }
    freeifaddrs(interfaces);
    return connected;
}

void BackendHandler::Awake() { Engine::ClaimLastingSingleton(*this); }

}  // namespace Torvane
