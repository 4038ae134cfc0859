/*
 * Draws random secrets and numbers from libsodium, whose start-up call may be repeated and so
 * precedes each draw, and hashes secrets with SHA-256 so that callers can store or compare the
 * digest.
 */
#include "backend/Secrets.h"

#include <sodium.h>

#include "engine/base/Error.h"
#include "engine/content/PackArchive.h"

namespace Torvane::Backend {
namespace {

void StartSodium() {
    if (sodium_init() < 0) throw Engine::Error("the system offers no random numbers");
}

}  // namespace

std::string NewSecret() {
    StartSodium();
    unsigned char bits[32];
    randombytes_buf(bits, sizeof bits);
    // Two digits for each byte and a closing zero: 65 characters for 32 bytes.
    char hex[2 * sizeof bits + 1];
    return sodium_bin2hex(hex, sizeof hex, bits, sizeof bits);
}

std::uint32_t SecretNumber(std::uint32_t limit) {
    StartSodium();
    return randombytes_uniform(limit);
}

std::string HashOf(std::string_view secret) { return Engine::Sha256(Engine::AsBytes(secret)); }

}  // namespace Torvane::Backend
