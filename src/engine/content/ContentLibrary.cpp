/*
 * Maps content keys to loose files, pack entries or bytes in memory, and hands out the slots that
 * asset handles share. Mount fills the key table from the manifest; Read then picks the source,
 * opening a pack on first need and keeping it open. Slots are cached apart from the entries, so
 * replacing an entry does not by itself change an asset that is already loaded.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/content/PackArchive.h"
#include "engine/scene/Layers.h"

namespace Torvane::Engine {
namespace {

constexpr std::string_view kLayersKey = "Settings/Layers";

const std::string& CheckedPath(const Json& path) {
    if (!StaysInside(path.AsString())) Fail("\"{}\" leads out of the content", path.AsString());
    return path.AsString();
}

PackInfo ReadPackInfo(const std::string& name, const Json& json) {
    PackInfo pack{name, CheckedPath(json["file"]), static_cast<std::uint64_t>(json["size"].AsInt64()),
                  json["sha256"].AsString()};
    // The checksum also becomes the file name in DownloadPath, so this keeps it to 64 plain
    // characters as well as comparable with Sha256's result.
    if (pack.sha256.size() != 64 || pack.sha256.find_first_not_of("0123456789abcdef") != std::string::npos) {
        Fail("the checksum of \"{}\" is malformed", name);
    }
    return pack;
}

}  // namespace

std::string ContentLibrary::DefaultFolder() {
    const std::string programs = Files::ExecutableFolder();
    const std::string installed = programs + "/../share/torvane/content";
    // The installed tree is chosen only if it exists and nothing lies beside the executable; with
    // neither present, the folder beside the executable is returned.
    return !Files::Exists(programs + "/content") && Files::Exists(installed) ? installed : programs + "/content";
}

void ContentLibrary::Mount(const std::string& contentFolder) {
    folder = contentFolder;
    const std::string path = folder + "/manifest.json";
    const Json manifest = Json::Parse(Files::ReadText(path), path);
    WithErrorContext(path, [&] {
        packUrl = manifest["packUrl"].Or("");
        // Loose files go in before the packs. As AddFiles keeps the first entry for a key, a loose
        // file hides a pack's entry of the same key, and content added before mounting hides both.
        AddFiles(manifest["files"], "");
        for (const auto& [name, pack] : manifest["packs"].Members()) {
            packs[name] = ReadPackInfo(name, pack);
            AddFiles(pack["files"], name);
        }
    });
    // Layers are optional. This must follow the filling of the table, since the key is looked up
    // there.
    if (!Has(kLayersKey)) return;
    const Json layers = ReadJson(kLayersKey);
    WithErrorContext(FileOf(kLayersKey), [&] {
        for (const auto& [name, number] : layers.Members()) Layers::Current().Define(number.AsInt(), name);
    });
}

void ContentLibrary::AddFiles(const Json& files, const std::string& pack) {
    for (const auto& [key, file] : files.Members()) entries.try_emplace(key, Entry{CheckedPath(file), pack, {}});
}

void ContentLibrary::Add(const std::string& key, std::string_view text, std::string_view ending) {
    entries[key] = {key + std::string(ending), "", Bytes(text.begin(), text.end())};
    // A count of 1 means that only this map holds the slot, so dropping it makes the next handle
    // load the new text. A slot still held elsewhere stays, along with any value it has loaded.
    if (const auto slot = slots.find(key); slot != slots.end() && slot->second.use_count() == 1) slots.erase(slot);
}

std::vector<std::string> ContentLibrary::Keys(std::string_view prefix) const {
    std::vector<std::string> keys;
    // The map is sorted, so keys with the same prefix are neighbours and the first one without it
    // ends the search.
    for (auto at = entries.lower_bound(prefix); at != entries.end() && at->first.starts_with(prefix); ++at) {
        keys.push_back(at->first);
    }
    return keys;
}

const ContentLibrary::Entry& ContentLibrary::EntryOf(std::string_view key) const {
    const auto found = entries.find(key);
    if (found == entries.end()) Fail("unknown content key \"{}\"", key);
    return found->second;
}

std::string ContentLibrary::FileOf(std::string_view key) const {
    const Entry& entry = EntryOf(key);
    // A packed file is named like "packs/x.zip:entry", which tells both places in an error
    // message.
    return entry.pack.empty() ? entry.file : packs.at(entry.pack).file + ":" + entry.file;
}

AssetFile ContentLibrary::Read(std::string_view key) {
    const Entry& entry = EntryOf(key);
    AssetFile file{std::string(key), FileOf(key), {}};
    if (entry.inMemory) {
        file.bytes = *entry.inMemory;
    } else if (entry.pack.empty()) {
        file.bytes = Files::ReadBytes(folder + "/" + entry.file);
    } else {
        file.bytes = Open(packs.at(entry.pack)).Read(entry.file);
    }
    return file;
}

Json ContentLibrary::ReadJson(std::string_view key) {
    const AssetFile file = Read(key);
    return Json::Parse(AsText(file.bytes), file.name);
}

std::shared_ptr<AssetSlot> ContentLibrary::SlotOf(std::string_view key) {
    if (const auto found = slots.find(key); found != slots.end()) return found->second;
    // Called only for its throw, so an unknown key leaves no slot behind.
    EntryOf(key);
    return slots[std::string(key)] = std::make_shared<AssetSlot>(AssetSlot{std::string(key)});
}

void ContentLibrary::ReleaseUnused() {
    // One asset may be all that holds another.
    while (std::erase_if(slots, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
    // Archives are just a cache; Open reads them again when next needed.
    openPacks.clear();
}

const PackInfo* ContentLibrary::PackOf(std::string_view key) const {
    const auto found = entries.find(key);
    return found == entries.end() || found->second.pack.empty() ? nullptr : &packs.at(found->second.pack);
}

std::string ContentLibrary::DownloadPath(const PackInfo& pack) const {
    // Named by checksum, so when the manifest lists a changed pack, an older download no longer
    // counts as installed.
    return fmt::format("{}/packs/{}.zip", Runtime::Current().DataFolder(), pack.sha256);
}

bool ContentLibrary::IsInstalled(const PackInfo& pack) const {
    return Files::Exists(folder + "/" + pack.file) || Files::Exists(DownloadPath(pack));
}

std::string ContentLibrary::UrlOf(const PackInfo& pack) const {
    return packUrl.empty() ? "" : packUrl + "/" + Strings::Replace(pack.file, " ", "%20");
}

void ContentLibrary::Install(const PackInfo& pack, ByteView zip) {
    // The cheap size comparison comes first and spares hashing a download of the wrong length.
    if (zip.size() != pack.size || Sha256(zip) != pack.sha256) Fail("{}: wrong size or checksum", pack.file);
    // Built only so that its constructor can refuse the zip; if it throws, nothing has been
    // written yet.
    const PackArchive checked(Bytes(zip.begin(), zip.end()), pack.file);
    Files::Write(DownloadPath(pack), zip);
}

void ContentLibrary::Uninstall(const PackInfo& pack) {
    // Otherwise the archive already open would go on serving entries after its file is gone.
    openPacks.erase(pack.name);
    Files::Remove(DownloadPath(pack));
}

PackArchive& ContentLibrary::Open(const PackInfo& pack) {
    // The reference returned below lasts until ReleaseUnused or Uninstall drops the archive from
    // this map.
    std::shared_ptr<PackArchive>& archive = openPacks[pack.name];
    if (!archive) {
        if (!IsInstalled(pack)) Fail("{}: the pack is not installed", pack.file);
        const std::string shipped = folder + "/" + pack.file;
        // The pack that came with the program wins over a download.
        const std::string path = Files::Exists(shipped) ? shipped : DownloadPath(pack);
        archive = std::make_shared<PackArchive>(Files::ReadBytes(path), path);
    }
    return *archive;
}

void ContentLibrary::Shutdown() {
    // Assets may hold each other in a ring, and some need a service in order to go.
    for (const auto& [key, slot] : std::exchange(slots, {})) slot->value.reset();
}

}  // namespace Torvane::Engine
