#pragma once

#include <string>
#include <vector>

namespace Torvane::Baker {

struct BakeReport {
    int sources = 0;
    int baked = 0;                    ///< The others were up to date.
    std::vector<std::string> errors;  ///< Each starts with its source's path.
};

/// Brings the output folder and its manifest up to date with the sources. A faulty source is left out and the rest
/// is baked all the same. `bakerVersion` is any text that changes when the baker does, upon which all is baked anew.
BakeReport BakeContent(const std::string& contentFolder, const std::string& outputFolder,
                       const std::string& bakerVersion);

}  // namespace Torvane::Baker
