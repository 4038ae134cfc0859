#pragma once

#include <string>

#include "engine/base/ByteStream.h"

namespace Torvane::Testing {

/// "15 00ff" gives three bytes. Blanks only group them for the reader.
inline Engine::Bytes Hex(std::string text) {
    std::erase(text, ' ');
    Engine::Bytes bytes;
    for (std::size_t at = 0; at < text.size(); at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)));
    return bytes;
}

}  // namespace Torvane::Testing
