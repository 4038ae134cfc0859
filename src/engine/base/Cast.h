#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Torvane::Engine {
namespace CastMemory {

/// What a cast gave for one most-derived type, reached through one of its `From` parts.
struct Answer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t top = 0;    ///< Bytes from the whole object to the part cast from.
    std::ptrdiff_t shift = 0;  ///< Bytes from the part cast from to the result.
    bool fits = false;
};

/// A few slots, each answering for the types that land in it; another type in a slot only costs a new cast.
constexpr std::size_t kSlots = 16;

template <class To, class From>
inline thread_local std::array<Answer, kSlots> answers{};

template <class Pointer>
const volatile char* Bytes(Pointer* pointer) {
    return reinterpret_cast<const volatile char*>(pointer);
}

}  // namespace CastMemory

/// `dynamic_cast<To*>(from)`, remembering its answer. The compiler's cast walks the class tree and compares the
/// classes' names as strings, hundreds of instructions through a deep tree, which shows where a few such casts run
/// for every figure in every frame. Its answer depends only on the object's most-derived type and on which of its
/// `From` parts `from` points to, both of which the object's table of virtual functions tells cheaply, so it is kept
/// per thread and per pair of types. A type met for the first time, or one that another has pushed out of its slot,
/// is cast by the compiler again.
template <class To, class From>
To* FastCast(From* from) noexcept {
    static_assert(std::is_polymorphic_v<From>, "only a class with virtual functions can be cast at run time");
    if (from == nullptr) return nullptr;
    using CastMemory::Bytes;
    const std::type_info& type = typeid(*from);
    const std::ptrdiff_t top = Bytes(from) - Bytes(dynamic_cast<const volatile void*>(from));
    const auto slot = reinterpret_cast<std::uintptr_t>(&type) / alignof(std::type_info) % CastMemory::kSlots;
    CastMemory::Answer& answer = CastMemory::answers<std::remove_cv_t<To>, std::remove_cv_t<From>>[slot];
    if (answer.type != &type || answer.top != top) {
        To* found = dynamic_cast<To*>(from);
        answer = {.type = &type, .top = top, .shift = found ? Bytes(found) - Bytes(from) : 0, .fits = found != nullptr};
        return found;
    }
    if (!answer.fits) return nullptr;
    // The part lies at the same place in every object of this type, so the remembered distance finds it.
    return reinterpret_cast<To*>(const_cast<char*>(Bytes(from)) + answer.shift);
}

}  // namespace Torvane::Engine
