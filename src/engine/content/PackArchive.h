#pragma once

#include <memory>

#include "engine/base/ByteStream.h"

struct zip;

namespace Torvane::Engine {

/// Lower-case hexadecimal.
std::string Sha256(ByteView bytes);

/// Whether `path` is relative and never steps up.
bool StaysInside(std::string_view path);

/// A zip in memory. Failures throw an Error that starts with its name.
class PackArchive {
public:
    /// Refuses a zip with an entry that would lie outside it.
    PackArchive(Bytes bytes, std::string name);

    Bytes Read(const std::string& entry);

private:
    Bytes bytes;
    std::string name;
    std::unique_ptr<zip, void (*)(zip*)> archive;
};

}  // namespace Torvane::Engine
