/*
 * Opens a zip held in memory, refuses it if an entry's name leads outside, and reads single
 * entries whole with their checksum compared.
 */
#include "engine/content/PackArchive.h"

#include <sodium.h>
#include <zip.h>

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"

namespace Torvane::Engine {
namespace {

constexpr zip_uint64_t kLargestEntry = 256 << 20;

}  // namespace

std::string Sha256(ByteView bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    char hex[2 * sizeof digest + 1];
    return sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
}

// Any ".." part is refused, even in "a/../b", which would end up inside; "a..b" passes, as only
// whole parts count.
bool StaysInside(std::string_view path) {
    return !path.empty() && path[0] != '/' && !Strings::Contains(path, "\\") &&
           std::ranges::count(Strings::Split(path, '/'), "..") == 0;
}

PackArchive::PackArchive(Bytes zipBytes, std::string zipName)
    : bytes(std::move(zipBytes)), name(std::move(zipName)), archive(nullptr, &zip_discard) {
    // libzip reads from `bytes` in place and does not free it, so it must stay unchanged while the
    // archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    archive.reset(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr);
    if (!archive) {
        // The source passes to the archive only on success, so here it is still ours to free.
        zip_source_free(source);
        Fail("{}: not a zip file", name);
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        const char* entry = zip_get_name(archive.get(), i, 0);
        if (!entry || !StaysInside(entry)) Fail("{}: \"{}\" leads out of the pack", name, entry ? entry : "");
    }
}

Bytes PackArchive::Read(const std::string& entry) {
    zip_stat_t stat;
    if (zip_stat(archive.get(), entry.c_str(), 0, &stat) != 0) Fail("{}: has no \"{}\"", name, entry);
    // Tested before the buffer is allocated, since the size is what the zip states of itself; the
    // limit is 256 MiB.
    if (stat.size > kLargestEntry) Fail("{}: \"{}\" is too large", name, entry);

    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive.get(), stat.index, 0),
                                                                 &zip_fclose);
    Bytes result(stat.size);
    char beyond = 0;  // The checksum is compared only by a read that meets the end.
    if (!file || zip_fread(file.get(), result.data(), result.size()) != std::ssize(result) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        Fail("{}: \"{}\" is damaged", name, entry);
    }
    return result;
}

}  // namespace Torvane::Engine
