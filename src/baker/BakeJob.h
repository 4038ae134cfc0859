#pragma once

#include <string>

#include "engine/base/ByteStream.h"
#include "engine/base/Json.h"

namespace Torvane::Baker {

/// The baking of one source. All reading and writing goes through it, which is how the baker knows what to bake again
/// and what to list in the manifest. Jobs run side by side.
class BakeJob {
public:
    /// One file of a pack.
    struct PackEntry {
        std::string key;
        std::string ending;
        Engine::Bytes bytes;
    };

    BakeJob(std::string contentFolder, std::string outputFolder, std::string path);

    /// Under the content folder, such as "Models/Items/Knife.shape".
    const std::string& Path() const { return path; }
    /// The path without its ending.
    std::string Key() const { return path.substr(0, path.rfind('.')); }
    /// The key without its folders.
    std::string Name() const { return Key().substr(Key().rfind('/') + 1); }

    /// Reads a file under the content folder; when it changes, this source is baked again.
    std::string Read(const std::string& file);
    /// Publishes an asset; `ending` is like ".glb".
    void Write(const std::string& key, std::string_view ending, Engine::ByteView bytes);
    void WritePack(const std::string& name, std::span<const PackEntry> entries);

    /// `{"inputs": {file: checksum}, "files": ..., "packs": ...}`, the last two as in the manifest.
    const Engine::Json& Record() const { return record; }

private:
    std::string contentFolder;
    std::string outputFolder;
    std::string path;
    Engine::Json record;
};

}  // namespace Torvane::Baker
