#pragma once

#include <string_view>

namespace Torvane::Baker {

class BakeJob;

/// How the files with one ending below one folder are baked.
struct SourceKind {
    std::string_view folder;
    std::string_view ending;
    void (*bake)(BakeJob&);  ///< Null for files that only other sources read.
};

/// Null for a file that is no known source.
const SourceKind* FindSourceKind(std::string_view path);

/// Whether the file is ready for the engine as it is, and so takes the place of a recipe with the same key.
bool IsFinishedAsset(std::string_view path);

}  // namespace Torvane::Baker
