#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::Backend {

/// 256 random bits in hexadecimal.
std::string NewSecret();
/// Uniform below `limit`, and not predictable.
std::uint32_t SecretNumber(std::uint32_t limit);
/// What is stored and compared in place of a secret.
std::string HashOf(std::string_view secret);

}  // namespace Torvane::Backend
