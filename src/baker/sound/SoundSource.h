#pragma once

namespace Torvane::Baker {

class BakeJob;

/// Bakes a file of recipes, `{"<Name>": {...}}`, into the sounds "Sounds/<Name>". A recipe that is "like" an earlier
/// one starts with its fields and layers.
void BakeSounds(BakeJob& job);

}  // namespace Torvane::Baker
