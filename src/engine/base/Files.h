#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ByteStream.h"

/// Whole files. Failures throw an Error that names the file. Paths are plain strings, which keeps <filesystem> out of
/// shared headers.
namespace Torvane::Engine::Files {

enum class Access { Everyone, OwnerOnly };

bool Exists(const std::string& path);
Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);

/// Makes the folders, writes a temporary file, syncs it and renames it, so a failure leaves the old file whole.
void Write(const std::string& path, ByteView bytes, Access access = Access::Everyone);
void Write(const std::string& path, std::string_view text, Access access = Access::Everyone);

/// Files that are replaced together. Each Write goes at once to a synced temporary beside its file, and Commit gives
/// them all their names, so that a failure, or the end of the process, before Commit leaves every old file whole. The
/// temporaries of a batch that is not committed are removed with it. Before the first rename Commit records the
/// renames in a synced journal, which RemoveAbandonedTemporaries finishes when the process ended half way through.
class Batch {
public:
    /// What a batch committed to a file: its bytes, and which file on disk they went to, so that one that something
    /// else replaced, changed or removed since is written again.
    struct Kept {
        Bytes bytes;
        std::uint64_t device = 0, inode = 0, size = 0, changed = 0;
    };
    /// By path. A batch that keeps them leaves out a file that would not change.
    using Committed = std::map<std::string, Kept, std::less<>>;

    explicit Batch(Committed* committed = nullptr) : committed(committed) {}
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    void Write(const std::string& path, ByteView bytes, Access access = Access::Everyone);
    void Write(const std::string& path, std::string_view text, Access access = Access::Everyone);
    /// The file goes at Commit; a missing one is no failure.
    void Remove(const std::string& path);
    /// Empties the batch.
    void Commit();

private:
    struct Change {
        std::string path;
        std::string temporary;  ///< Empty for a removal.
        Bytes bytes;            ///< Kept only for `committed`.
    };
    /// Drops an earlier change of the file.
    void Forget(const std::string& path);

    Committed* committed;
    std::vector<Change> changes;
};

/// What a batch is to change, held in memory so that the disk work can be done later, on another thread.
class Changes {
public:
    /// Replaces an earlier change of the file.
    void Write(const std::string& path, Bytes bytes, Access access = Access::Everyone);
    void Write(const std::string& path, std::string_view text, Access access = Access::Everyone);
    void Remove(const std::string& path);
    /// Takes in the changes of `earlier` to the files that this one leaves alone, so that committing this alone leaves
    /// the files as committing both in turn would: a file that only the earlier one removes still goes.
    void After(Changes earlier);

    /// Writes them all with one batch that keeps `committed`, or none. A failure throws as the batch does, and names in
    /// `failedWrite` the file whose temporary could not be written, if that is what failed.
    void Commit(Batch::Committed* committed = nullptr, std::string* failedWrite = nullptr) const;

private:
    struct Change {
        std::string path;
        Bytes bytes;
        Access access = Access::Everyone;
        bool isRemoval = false;
    };
    void Put(Change change);

    std::vector<Change> changes;
};

/// Finishes, below the folder, the batches whose process ended after their journal was written and before all their
/// renames were done, and then removes the temporary files that a `Write` cut short by the end of its process left
/// behind: those named `<file>.<thread id>.tmp` whose thread is gone, or is now one of this process's and did not
/// write them. Returns how many temporaries it removed.
std::size_t RemoveAbandonedTemporaries(const std::string& folder);

/// Keeps a damaged file for its owner by copying it to a free name beside it, which is returned.
std::string CopyAside(const std::string& path);
void Remove(const std::string& path);
void MakeFolders(const std::string& path);
/// The names in a folder, sorted; none if it is missing.
std::vector<std::string> List(const std::string& folder);

std::string ExecutableFolder();
/// `$XDG_DATA_HOME/torvane`, by default `~/.local/share/torvane`.
std::string DefaultDataFolder();

}  // namespace Torvane::Engine::Files
