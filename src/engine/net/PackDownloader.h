#pragma once

#include "engine/scene/Operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

/// Fetches the pack that holds a key from the place that the content's manifest names.
namespace Torvane::Engine::PackDownloader {

/// The bytes still to be fetched before `key` can be loaded: 0 when it is on the device, nothing for an unknown key.
std::optional<std::uint64_t> GetDownloadSize(std::string_view key);

/// Succeeds once the pack has been checked and installed. The download stops when `owner` is gone.
std::shared_ptr<const Operation> Download(const Object& owner, std::string_view key);

}  // namespace Torvane::Engine::PackDownloader
