/*
 * Names objects for the log and backs weak handles. An object and its handles share one counted
 * Liveness record; EmptyHandles clears the record's pointer, and the last holder to let go deletes
 * it.
 */
#include "engine/scene/Object.h"

#include <cxxabi.h>

#include <memory>

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace Torvane::Engine {

std::string Object::DebugName() const {
    const char* mangled = typeid(*this).name();
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                               &std::free);
    const std::string name = readable ? readable.get() : mangled;
    // Drops the namespaces. Without a colon rfind gives npos, and npos + 1 wraps to 0, which keeps
    // the whole name.
    return name.substr(name.rfind(':') + 1);
}

void Object::EmptyHandles() {
    // Set even if no handle exists yet, so that none can be made from now on.
    expired = true;
    if (!liveness) return;
    liveness->object = nullptr;
    WeakHandle::Release(std::exchange(liveness, nullptr));
}

WeakHandle::WeakHandle(const Object* object) {
    if (!object || object->expired) return;
    // The count of 1 is the object's own share; the first handle makes it 2.
    if (!object->liveness) object->liveness = new Liveness{const_cast<Object*>(object), 1};
    liveness = object->liveness;
    ++liveness->holders;
}

void WeakHandle::Release(Liveness* liveness) {
    if (--liveness->holders == 0) delete liveness;
}

void WeakHandle::ThrowEmpty() { throw Error("followed an empty reference"); }

void LogFailure(const Object* culprit, const std::exception& error) {
    Log::Error("{}: {}", culprit ? culprit->DebugName() : "a destroyed object", error.what());
}

}  // namespace Torvane::Engine
