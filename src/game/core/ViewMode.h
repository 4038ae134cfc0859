/*
 * Defines the two view modes and a test for each.
 */
#pragma once

#include <cstdint>

namespace Torvane {

enum class ViewMode : std::int32_t { FIRST_PERSON = 0, THIRD_PERSON = 1 };

inline namespace ViewModeMethods {

constexpr bool IsFirstPerson(ViewMode mode) { return mode == ViewMode::FIRST_PERSON; }

// Tested against FIRST_PERSON, so exactly one of the two tests holds for any value.
constexpr bool IsThirdPerson(ViewMode mode) { return mode != ViewMode::FIRST_PERSON; }

}  // namespace ViewModeMethods
}  // namespace Torvane
