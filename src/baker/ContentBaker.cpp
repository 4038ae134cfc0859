/*
 * Bakes a content folder into an output folder and redoes only what has changed. BakeContent takes
 * checksums of the content, picks the sources, keeps the journal's record for those that are still
 * current and bakes the others in parallel. From all the records it makes the manifest, then
 * removes outputs that no source makes any longer. The journal is written last, so a run that is
 * cut short leaves the earlier one to compare with.
 */
#include "baker/ContentBaker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "baker/BakeJob.h"
#include "baker/SourceKinds.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Jobs.h"
#include "engine/content/PackArchive.h"

namespace Torvane::Baker {
namespace {

using namespace Engine;

/// In the output folder: the baker's version and each source's BakeJob::Record.
constexpr const char* kJournalFile = "/.journal.json";

// Ends up with a record or an error, or with both if MakeManifest finds its key taken.
struct Source {
    std::string path;
    Json record;
    std::string error;
};

/// The checksum of every file under the folder, by its path there.
std::map<std::string, std::string> Survey(const std::string& folder) {
    if (!std::filesystem::is_directory(folder)) Fail("{} is not a folder", folder);
    std::map<std::string, std::string> checksums;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with('.')) continue;
        // Named relative to the folder, since IsCurrent looks up the names that BakeJob::Read was
        // given.
        checksums[entry.path().lexically_relative(folder)] = Sha256(Files::ReadBytes(entry.path()));
    }
    return checksums;
}

std::vector<Source> FindSources(const std::map<std::string, std::string>& files) {
    // Cuts as BakeJob::Key does: "Models/Knife.shape" gives "Models/Knife".
    const auto keyOf = [](const std::string& path) { return path.substr(0, path.rfind('.')); };
    std::set<std::string> handMade;
    for (const auto& [path, checksum] : files) {
        if (IsFinishedAsset(path)) handMade.insert(keyOf(path));
    }
    std::vector<Source> sources;
    for (const auto& [path, checksum] : files) {
        const SourceKind* kind = FindSourceKind(path);
        if (!kind) {
            sources.push_back({path, {}, "not a known kind of source"});
        } else if (kind->bake && (IsFinishedAsset(path) || !handMade.contains(keyOf(path)))) {
            // A finished asset takes the place of other sources with its key, which would
            // otherwise claim the same key. A kind without a bake function is known but makes
            // nothing by itself, so it is neither baked nor reported.
            sources.push_back({path});
        }
    }
    return sources;
}

Json ReadJournal(const std::string& outputFolder) {
    try {
        return Json::Parse(Files::ReadText(outputFolder + kJournalFile));
    } catch (const Error&) {
        return {};  // Without one, everything is baked.
    }
}

std::vector<std::string> OutputsOf(const Json& record) {
    std::vector<std::string> files;
    for (const auto& [key, file] : record["files"].Members()) files.push_back(file.AsString());
    for (const auto& [name, pack] : record["packs"].Members()) files.push_back(pack["file"].AsString());
    return files;
}

// Unchanged inputs are not enough: an output that was deleted has to be made again, so each must
// still exist. An input that is gone counts as changed, and a source without a record is not
// current.
bool IsCurrent(const Json& record, const std::map<std::string, std::string>& checksums,
               const std::string& outputFolder) {
    const auto unchanged = [&](const Json::Member& input) {
        const auto found = checksums.find(input.name);
        return found != checksums.end() && found->second == input.value.AsString();
    };
    const auto exists = [&](const std::string& file) { return Files::Exists(outputFolder + "/" + file); };
    return !record.IsNull() && std::ranges::all_of(record["inputs"].Members(), unchanged) &&
           std::ranges::all_of(OutputsOf(record), exists);
}

// Runs on several threads at once, so it changes nothing but its own source. A failure becomes
// that source's error, and the other sources are still baked.
void Bake(Source& source, const std::string& contentFolder, const std::string& outputFolder) {
    try {
        BakeJob job(contentFolder, outputFolder, source.path);
        FindSourceKind(source.path)->bake(job);
        source.record = job.Record();
    } catch (const std::exception& error) {
        source.error = error.what();
    }
}

/// Also marks a source that claims a key which an earlier one has.
Json MakeManifest(std::vector<Source>& sources) {
    Json manifest = Json::Object({{"files", Json::Object()}, {"packs", Json::Object()}});
    std::map<std::string, std::string> owners;
    for (Source& source : sources) {
        const auto claim = [&](const Json& files) {
            for (const auto& [key, file] : files.Members()) {
                // A key may be claimed once, be it for a loose file or inside a pack. The sources
                // are in the order of their paths, so with two claims the later path gets the
                // error, and its message names the earlier one.
                const auto [owner, isNew] = owners.emplace(key, source.path);
                if (!isNew) source.error = fmt::format("the key \"{}\" is also made by {}", key, owner->second);
            }
        };
        claim(source.record["files"]);
        for (const auto& [name, pack] : source.record["packs"].Members()) claim(pack["files"]);
        for (const char* section : {"files", "packs"}) {
            for (const auto& [name, value] : source.record[section].Members()) manifest.Edit(section).Set(name, value);
        }
    }
    return manifest;
}

// Compares files and not sources, so a file that has passed from one source to another stays. A
// source whose baking failed has no record now, so its earlier outputs go as well.
void RemoveStaleOutputs(const Json& oldRecords, const std::vector<Source>& sources, const std::string& outputFolder) {
    std::set<std::string> stale;
    for (const auto& [path, record] : oldRecords.Members()) {
        for (std::string& file : OutputsOf(record)) stale.insert(std::move(file));
    }
    for (const Source& source : sources) {
        for (const std::string& file : OutputsOf(source.record)) stale.erase(file);
    }
    for (const std::string& file : stale) {
        // The names come from a journal on the disk, so each is checked before it is used for a
        // removal.
        if (StaysInside(file)) Files::Remove(fmt::format("{}/{}", outputFolder, file));
    }
}

}  // namespace

BakeReport BakeContent(const std::string& contentFolder, const std::string& outputFolder,
                       const std::string& bakerVersion) {
    const auto checksums = Survey(contentFolder);
    const Json journal = ReadJournal(outputFolder);
    std::vector<Source> sources = FindSources(checksums);
    // Points into sources, which must not grow or shrink until the baking is done.
    std::vector<Source*> outdated;
    for (Source& source : sources) {
        const Json& record = journal["sources"][source.path];
        // Another version of the baker may make something else of the same inputs, so it makes
        // each source outdated.
        if (journal["baker"] == bakerVersion && IsCurrent(record, checksums, outputFolder)) {
            source.record = record;
        } else if (source.error.empty()) {
            // A source of no known kind already has its error and is left out, as Bake needs a
            // kind to call.
            outdated.push_back(&source);
        }
    }
    Jobs::ParallelFor(outdated.size(), 2, [&](size_t i) { Bake(*outdated[i], contentFolder, outputFolder); });

    // Comes before the removal, so that the manifest on the disk no longer lists the stale files
    // when they go. It also comes before the errors are gathered below, because MakeManifest may
    // add some.
    Files::Write(outputFolder + "/manifest.json", MakeManifest(sources).Dump(1));
    RemoveStaleOutputs(journal["sources"], sources, outputFolder);
    BakeReport report{static_cast<int>(sources.size()), static_cast<int>(outdated.size())};
    Json records = Json::Object();
    for (const Source& source : sources) {
        // Only sources without an error enter the journal. One that failed therefore has no record
        // in the next run and is tried again, even if nothing has changed.
        if (source.error.empty()) {
            records.Set(source.path, source.record);
        } else {
            // The path is put in front unless the message begins with it already.
            report.errors.push_back(source.error.starts_with(source.path) ? source.error
                                                                          : source.path + ": " + source.error);
        }
    }
    Files::Write(outputFolder + kJournalFile, Json::Object({{"baker", bakerVersion}, {"sources", records}}).Dump());
    return report;
}

}  // namespace Torvane::Baker
