/*
 * Does the reading and writing for one source and notes both in its record: the checksums of what
 * was read, and the files and packs that came of it. A pack is zipped in memory first, because the
 * record needs its size and checksum too.
 */
#include "baker/BakeJob.h"

#include <zip.h>

#include <memory>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/content/PackArchive.h"

namespace Torvane::Baker {
namespace {

using namespace Engine;

/// The same entries always give the same bytes, so that a pack's checksum changes only with its contents.
Bytes Zip(std::span<const BakeJob::PackEntry> entries) {
    constexpr zip_uint32_t kFastestCompression = 1;
    // 1 January 1980 as DOS packs it: year 0, month 1 shifted by 5 bits, day 1, so 32 + 1.
    constexpr zip_uint16_t kFirstDosDate = 0x21;
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr);
    if (!archive) Fail("cannot start a zip");
    // zip_close gives up the archive's hold on the source. This second hold keeps the finished
    // bytes for reading back, until the deleter of memory releases it.
    zip_source_keep(memory.get());
    const auto check = [&](bool succeeded) {
        if (succeeded) return;
        // Copied first, because the text belongs to the archive that is discarded next.
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        Fail("cannot write a zip: {}", reason);
    };
    for (const BakeJob::PackEntry& entry : entries) {
        // The last 0 means that libzip neither copies nor frees the bytes, so the entries must
        // live until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, (entry.key + entry.ending).c_str(), source, ZIP_FL_ENC_UTF_8);
        // The archive owns a source only once it is added; after a failure it has to be freed
        // here, before check throws.
        if (index < 0) zip_source_free(source);
        check(index >= 0);
        zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kFastestCompression);
        // Otherwise the time of baking would get into the bytes.
        zip_file_set_dostime(archive, index, 0, kFirstDosDate, 0);
    }
    check(zip_close(archive) == 0);

    zip_stat_t status;
    if (zip_source_stat(memory.get(), &status) != 0 || zip_source_open(memory.get()) != 0)
        Fail("cannot read a zip back");
    Bytes bytes(status.size);
    zip_source_read(memory.get(), bytes.data(), bytes.size());
    zip_source_close(memory.get());
    return bytes;
}

}  // namespace

BakeJob::BakeJob(std::string contentFolder, std::string outputFolder, std::string path)
    : contentFolder(std::move(contentFolder)), outputFolder(std::move(outputFolder)), path(std::move(path)) {}

std::string BakeJob::Read(const std::string& file) {
    std::string text = Files::ReadText(contentFolder + "/" + file);
    // Has to be the checksum that Survey takes of the same file, or the source would count as
    // changed on each run.
    record.Edit("inputs").Set(file, Sha256(AsBytes(text)));
    return text;
}

void BakeJob::Write(const std::string& key, std::string_view ending, ByteView bytes) {
    const std::string file = key + std::string(ending);
    Files::Write(outputFolder + "/" + file, bytes);
    record.Edit("files").Set(key, file);
}

void BakeJob::WritePack(const std::string& name, std::span<const PackEntry> entries) {
    // "Base Items" becomes "packs/base-items.zip", so names must differ in more than case.
    const std::string file = "packs/" + Strings::Replace(Strings::ToLower(name), " ", "-") + ".zip";
    const Bytes zip = Zip(entries);
    Files::Write(outputFolder + "/" + file, zip);
    Json pack = Json::Object({{"file", file}, {"size", zip.size()}, {"sha256", Sha256(zip)}});
    for (const PackEntry& entry : entries) pack.Edit("files").Set(entry.key, entry.key + entry.ending);
    record.Edit("packs").Set(name, std::move(pack));
}

}  // namespace Torvane::Baker
