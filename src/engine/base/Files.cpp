#include "engine/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/base/Error.h"

namespace Torvane::Engine::Files {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    Descriptor(const std::string& path, int flags, mode_t mode = 0)
        : number(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    ~Descriptor() {
        if (IsOpen()) close(number);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return number >= 0; }

    const int number;
};

[[noreturn]] void FailTo(std::string_view verb, const std::string& path, int error = errno) {
    Fail("cannot {} {}: {}", verb, path, std::generic_category().message(error));
}

bool WriteAndSync(const Descriptor& file, ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file.number, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return fsync(file.number) == 0;
}

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kJournalSuffix = ".journal";

std::string TemporaryOf(const std::string& path) { return fmt::format("{}.{}{}", path, gettid(), kTemporarySuffix); }

/// The id of the thread that writes a temporary of that name, or 0 if it is not one.
pid_t WriterOf(std::string_view name, std::string_view suffix = kTemporarySuffix) {
    if (!name.ends_with(suffix)) return 0;
    name.remove_suffix(suffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == name.npos || dot == 0) return 0;
    const std::string_view digits = name.substr(dot + 1);
    pid_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    return error == std::errc{} && end == digits.data() + digits.size() && id > 0 ? id : 0;
}

/// Writes and syncs the temporary of `path`, and returns its name.
std::string WriteTemporary(const std::string& path, ByteView bytes, Access access) {
    MakeFolders(fs::absolute(path).parent_path());
    const std::string temporary = TemporaryOf(path);
    unlink(temporary.c_str());  // One left by a crash may have other permissions.
    const Descriptor file(temporary, O_WRONLY | O_CREAT | O_EXCL, access == Access::OwnerOnly ? 0600 : 0644);
    if (!file.IsOpen() || !WriteAndSync(file, bytes)) {
        const int error = errno;
        unlink(temporary.c_str());
        FailTo("write", path, error);
    }
    return temporary;
}

void RenameOver(const std::string& temporary, const std::string& path) {
    if (rename(temporary.c_str(), path.c_str()) == 0) return;
    const int error = errno;
    unlink(temporary.c_str());
    FailTo("write", path, error);
}

/// A new name, or a removed one, survives a power cut only once its folder is synced.
void SyncFolder(const std::string& folder) {
    if (const Descriptor parent(folder, O_RDONLY | O_DIRECTORY); parent.IsOpen()) fsync(parent.number);
}

void SyncFolderOf(const std::string& path) { SyncFolder(fs::absolute(path).parent_path()); }

/// A thread id is unique while the thread lives, and a signal to it reaches its process. One of another user's
/// processes answers EPERM: it lives too.
bool IsThreadAlive(pid_t id) { return kill(id, 0) == 0 || errno == EPERM; }

std::uint64_t Nanoseconds(const timespec& time) {
    return static_cast<std::uint64_t>(time.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(time.tv_nsec);
}

/// Nanoseconds of the clock that stamps what is written to files, which runs a tick behind the precise one.
std::uint64_t FileClockNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return Nanoseconds(now);
}

/// When this process began, by that clock: whatever it writes is stamped at this time or later.
const std::uint64_t kProcessStarted = FileClockNow();

/// Whether the writer that a file names is gone. A process that starts again under the same id, as the first one
/// of a container does, finds its own id on what its earlier run left: that file was written before it began.
bool IsWriterGone(pid_t writer, const fs::path& file) {
    if (!IsThreadAlive(writer)) return true;
    struct stat status{};
    if (stat(fmt::format("/proc/self/task/{}", writer).c_str(), &status) != 0) return false;
    if (stat(file.c_str(), &status) != 0) return false;
    return Nanoseconds(status.st_mtim) < kProcessStarted;
}

/// Which file on disk is at the path now, or none.
std::optional<Batch::Kept> FileAt(const std::string& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    // The change time moves with every write, rename or change of permissions, and nothing can set it back.
    return Batch::Kept{.device = status.st_dev,
                       .inode = status.st_ino,
                       .size = static_cast<std::uint64_t>(status.st_size),
                       .changed = Nanoseconds(status.st_ctim)};
}

bool IsStill(const Batch::Kept& kept, const std::string& path) {
    const auto now = FileAt(path);
    return now && now->device == kept.device && now->inode == kept.inode && now->size == kept.size &&
           now->changed == kept.changed;
}

fs::path FolderOf(const std::string& path) { return fs::absolute(path).lexically_normal().parent_path(); }

bool IsWithin(const fs::path& folder, const fs::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), folder.begin(), folder.end()).first == outer.end();
}

/// The deepest folder that holds all the paths. The root holds every one.
fs::path FolderOfAll(const std::vector<std::string>& paths) {
    fs::path common = FolderOf(paths.front());
    for (const std::string& path : paths)
        while (!IsWithin(FolderOf(path), common)) common = common.parent_path();
    return common;
}

/// Does what a journal lists that is not done yet, and removes the journal. A temporary that is gone was renamed.
void Replay(const fs::path& journal) {
    const fs::path folder = journal.parent_path();
    const Bytes bytes = ReadBytes(journal);
    std::vector<std::string> fields;
    std::string field;
    for (const std::uint8_t byte : bytes) {
        if (byte != 0) {
            field.push_back(static_cast<char>(byte));
            continue;
        }
        fields.push_back(std::exchange(field, {}));
    }
    std::vector<fs::path> folders{folder};
    for (std::size_t index = 0; index + 1 < fields.size(); index += 2) {
        const fs::path path = folder / fields[index + 1];
        if (fields[index].empty())
            unlink(path.c_str());
        else if (const fs::path temporary = folder / fields[index]; Exists(temporary))
            rename(temporary.c_str(), path.c_str());
        folders.push_back(path.parent_path());
    }
    for (const fs::path& changed : folders) SyncFolder(changed);
    unlink(journal.c_str());
    SyncFolder(folder);
}

}  // namespace

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

Bytes ReadBytes(const std::string& path) {
    const Descriptor file(path, O_RDONLY);
    if (!file.IsOpen()) FailTo("read", path);
    Bytes bytes;
    std::uint8_t block[1 << 16];
    while (const ssize_t count = read(file.number, block, sizeof block)) {
        if (count < 0 && errno != EINTR) FailTo("read", path);
        if (count > 0) bytes.insert(bytes.end(), block, block + count);
    }
    return bytes;
}

std::string ReadText(const std::string& path) { return std::string(AsText(ReadBytes(path))); }

std::size_t RemoveAbandonedTemporaries(const std::string& folder) {
    std::size_t removed = 0;
    std::error_code error;
    // First, since their temporaries are to be renamed, not removed.
    std::vector<fs::path> journals;
    for (auto entry = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::end(entry); entry.increment(error)) {
        if (entry->is_symlink(error) || !entry->is_regular_file(error)) continue;
        const pid_t writer = WriterOf(entry->path().filename().native(), kJournalSuffix);
        if (writer != 0 && IsWriterGone(writer, entry->path())) journals.push_back(entry->path());
    }
    for (const fs::path& journal : journals) {
        try {
            Replay(journal);
        } catch (const Error&) {
            // Unreadable: its temporaries stay for whoever looks into it.
            continue;
        }
    }
    error.clear();
    for (auto entry = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::end(entry); entry.increment(error)) {
        if (entry->is_symlink(error) || !entry->is_regular_file(error)) continue;
        const pid_t writer = WriterOf(entry->path().filename().native());
        if (writer == 0 || !IsWriterGone(writer, entry->path())) continue;
        if (unlink(entry->path().c_str()) == 0) ++removed;
    }
    return removed;
}

void Write(const std::string& path, ByteView bytes, Access access) {
    RenameOver(WriteTemporary(path, bytes, access), path);
    SyncFolderOf(path);
}

void Write(const std::string& path, std::string_view text, Access access) { Write(path, AsBytes(text), access); }

Batch::~Batch() {
    for (const Change& change : changes)
        if (!change.temporary.empty()) unlink(change.temporary.c_str());
}

void Batch::Write(const std::string& path, ByteView bytes, Access access) {
    Forget(path);
    if (committed) {
        const auto found = committed->find(path);
        if (found != committed->end() && std::ranges::equal(found->second.bytes, bytes) && IsStill(found->second, path))
            return;
    }
    changes.push_back(
        {path, WriteTemporary(path, bytes, access), committed ? Bytes(bytes.begin(), bytes.end()) : Bytes{}});
}

void Batch::Write(const std::string& path, std::string_view text, Access access) { Write(path, AsBytes(text), access); }

void Batch::Remove(const std::string& path) {
    Forget(path);
    changes.push_back({path, {}, {}});
}

void Batch::Forget(const std::string& path) {
    // A second write of a file would otherwise take the temporary of the first.
    std::erase_if(changes, [&](const Change& change) {
        if (change.path != path) return false;
        if (!change.temporary.empty()) unlink(change.temporary.c_str());
        return true;
    });
}

void Batch::Commit() {
    if (changes.empty()) return;
    std::vector<std::string> folders;
    std::vector<std::string> paths;
    folders.reserve(changes.size());
    paths.reserve(changes.size());
    for (const Change& change : changes) {
        folders.push_back(FolderOf(change.path));
        paths.push_back(change.path);
    }
    // Once the journal is there the batch is as good as done: an end of the process during the renames leaves the rest
    // to the next start, which finishes them before anything reads the files.
    std::string journal;
    if (changes.size() > 1) {
        const fs::path folder = FolderOfAll(paths);
        std::string listed;
        for (const Change& change : changes) {
            if (!change.temporary.empty())
                listed += fs::absolute(change.temporary).lexically_normal().lexically_relative(folder).native();
            listed += '\0';
            listed += fs::absolute(change.path).lexically_normal().lexically_relative(folder).native();
            listed += '\0';
        }
        journal = folder / fmt::format(".batch.{}{}", gettid(), kJournalSuffix);
        Files::Write(journal, listed, Access::OwnerOnly);  // A failure leaves the batch as it is, to go with it.
    }
    std::vector<Change> pending = std::exchange(changes, {});
    // Renames only, without a sync between them, so that the files change as nearly at once as they can. One that
    // fails does not stop the others: the batch was committed with its journal.
    std::optional<std::pair<std::string, int>> failure;
    for (Change& change : pending) {
        const bool isRemoval = change.temporary.empty();
        const bool isDone = isRemoval ? unlink(change.path.c_str()) == 0 || errno == ENOENT
                                      : rename(change.temporary.c_str(), change.path.c_str()) == 0;
        if (!isDone) {
            if (!failure) failure.emplace(change.path, errno);
            if (!isRemoval) unlink(change.temporary.c_str());
            continue;
        }
        if (!committed) continue;
        // A file that cannot be told again is written by the next batch.
        auto kept = isRemoval ? std::nullopt : FileAt(change.path);
        if (kept) {
            kept->bytes = std::move(change.bytes);
            committed->insert_or_assign(change.path, std::move(*kept));
        } else {
            committed->erase(change.path);
        }
    }
    std::ranges::sort(folders);
    const auto [repeated, end] = std::ranges::unique(folders);
    folders.erase(repeated, end);
    for (const std::string& folder : folders) SyncFolder(folder);
    if (!journal.empty()) {
        unlink(journal.c_str());
        SyncFolderOf(journal);
    }
    if (failure) {
        if (committed) committed->clear();
        FailTo("write", failure->first, failure->second);
    }
}

void Changes::Write(const std::string& path, Bytes bytes, Access access) {
    Put({.path = path, .bytes = std::move(bytes), .access = access});
}

void Changes::Write(const std::string& path, std::string_view text, Access access) {
    const ByteView bytes = AsBytes(text);
    Write(path, Bytes(bytes.begin(), bytes.end()), access);
}

void Changes::Remove(const std::string& path) { Put({.path = path, .isRemoval = true}); }

void Changes::Put(Change change) {
    std::erase_if(changes, [&](const Change& earlier) { return earlier.path == change.path; });
    changes.push_back(std::move(change));
}

void Changes::After(Changes earlier) {
    std::erase_if(earlier.changes, [&](const Change& change) {
        return std::ranges::any_of(changes, [&](const Change& later) { return later.path == change.path; });
    });
    // First, as they were asked for first.
    changes.insert(changes.begin(), std::make_move_iterator(earlier.changes.begin()),
                   std::make_move_iterator(earlier.changes.end()));
}

void Changes::Commit(Batch::Committed* committed, std::string* failedWrite) const {
    Batch batch(committed);
    for (const Change& change : changes) {
        if (change.isRemoval) {
            batch.Remove(change.path);
            continue;
        }
        try {
            batch.Write(change.path, change.bytes, change.access);
        } catch (const std::exception&) {
            if (failedWrite) *failedWrite = change.path;
            throw;
        }
    }
    batch.Commit();
}

std::string CopyAside(const std::string& path) {
    std::string copy = path + ".bad";
    for (int number = 2; Exists(copy); ++number) copy = fmt::format("{}.bad{}", path, number);
    Write(copy, ReadBytes(path), Access::OwnerOnly);
    return copy;
}

void Remove(const std::string& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) FailTo("remove", path);
}

void MakeFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) FailTo("make the folder", path, error.value());
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::string ExecutableFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fmt::format("{}/torvane", data);
    const char* home = std::getenv("HOME");
    return fmt::format("{}/.local/share/torvane", home ? home : ".");
}

}  // namespace Torvane::Engine::Files
