#pragma once

#include <map>
#include <optional>

#include "engine/base/ByteStream.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

class PackArchive;

/// The bytes behind a key.
struct AssetFile {
    std::string key;
    std::string name;  ///< The file, for error messages; its ending tells the format.
    Bytes bytes;
};

/// What all handles to one asset share.
struct AssetSlot {
    std::string key;
    std::shared_ptr<void> value;           ///< Null until first used.
    const std::type_info* type = nullptr;  ///< What `value` was loaded as.
};

/// A zip of content that may have to be downloaded.
struct PackInfo {
    std::string name;
    std::string file;  ///< Below the content folder, and below the manifest's "packUrl".
    std::uint64_t size = 0;
    std::string sha256;  ///< Lower-case hexadecimal.
};

/// Finds content by key. A key becomes a file only through the content folder's manifest.json:
///
///     {"files": {"<key>": "<file>"},
///      "packUrl": "<optional address of a folder that serves the packs>",
///      "packs": {"<name>": {"file": "packs/x.zip", "size": 1, "sha256": "..", "files": {"<key>": "<zip entry>"}}}}
class ContentLibrary final : public System {
public:
    static ContentLibrary& Current() { return Runtime::Current().Service<ContentLibrary>(); }
    /// Beside the executable, or in the share folder of an installed tree.
    static std::string DefaultFolder();

    /// Reads the manifest and defines the layers of "Settings/Layers", `{"<name>": <number>}`. Throws on failure.
    void Mount(const std::string& contentFolder = DefaultFolder());
    /// Content that lies in memory; it hides any of the same key. `ending` tells its format.
    void Add(const std::string& key, std::string_view text, std::string_view ending = ".json");

    bool Has(std::string_view key) const { return entries.contains(key); }
    /// The keys that start with `prefix`, sorted.
    std::vector<std::string> Keys(std::string_view prefix) const;
    /// These throw an Error that names the key or the file.
    AssetFile Read(std::string_view key);
    Json ReadJson(std::string_view key);
    std::string FileOf(std::string_view key) const;

    std::shared_ptr<AssetSlot> SlotOf(std::string_view key);
    /// Forgets the assets that no handle holds.
    void ReleaseUnused();

    /// Null for a key that lies in no pack.
    const PackInfo* PackOf(std::string_view key) const;
    /// Whether the pack came with the program or has been downloaded.
    bool IsInstalled(const PackInfo& pack) const;
    /// Empty when the manifest names no place to download from.
    std::string UrlOf(const PackInfo& pack) const;
    /// Stores a download in the data folder. Throws unless size and checksum match and no entry leaves the pack.
    void Install(const PackInfo& pack, ByteView zip);
    /// Deletes the download, if any; a pack that came with the program stays.
    void Uninstall(const PackInfo& pack);

    void Shutdown() override;

private:
    struct Entry {
        std::string file;
        std::string pack;  ///< Empty for a loose file.
        std::optional<Bytes> inMemory;
    };

    void AddFiles(const Json& files, const std::string& pack);
    const Entry& EntryOf(std::string_view key) const;
    std::string DownloadPath(const PackInfo& pack) const;
    PackArchive& Open(const PackInfo& pack);

    std::string folder;
    std::string packUrl;
    std::map<std::string, Entry, std::less<>> entries;
    StringMap<PackInfo> packs;
    StringMap<std::shared_ptr<PackArchive>> openPacks;
    StringMap<std::shared_ptr<AssetSlot>> slots;
};

}  // namespace Torvane::Engine
