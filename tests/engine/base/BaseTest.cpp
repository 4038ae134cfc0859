/*
 * Exercises the engine's base layer, from math, byte formats and JSON to files, logging, jobs and
 * casts. The file tests turn on one scheme: new contents go to a temporary, a commit renames the
 * temporaries into place, and a journal lets RemoveAbandonedTemporaries finish a commit that was
 * cut short. They force failures with FileSizeLimit, with a forked child that is killed at odd
 * moments, and with leftovers made by hand.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Cast.h"
#include "engine/base/Files.h"
#include "engine/base/Jobs.h"
#include "engine/base/LargePages.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Math, SpaceIsLeftHandedAndEulerAnglesApplyRollPitchYaw) {
    EXPECT_TRUE(Near(Euler(0, 90, 0) * kForward, kRight));
    EXPECT_TRUE(Near(Euler(90, 0, 0) * kForward, kDown));
    // Roll comes first, then pitch, then yaw: right rolls to up, up pitches to forward, and
    // forward yaws to right again. Any other order would end elsewhere.
    EXPECT_TRUE(Near(Euler(90, 90, 90) * kRight, kRight));
    EXPECT_TRUE(Near(LookRotation({1, 0, 1}) * kUp, kUp));
    // Looking straight up leaves no usable up vector, and turning to the exact opposite leaves the
    // axis open; both must still land on the direction asked for.
    EXPECT_TRUE(Near(LookRotation(kUp) * kForward, kUp));
    EXPECT_TRUE(Near(FromToRotation(kForward, kBack) * kForward, kBack));
    EXPECT_NEAR(SignedAngle(kForward, kLeft, kUp), -90, 1e-4);
}

TEST(Math, EulerAnglesReadBackWithin360) {
    // Angles read back from 0 up to 360, so -10 becomes 350 and two full turns become 0. At a
    // pitch of 90, yaw and roll turn about the same axis, and the reading puts the whole turn in
    // the yaw.
    const std::pair<Vector3, Vector3> cases[] = {{{10, 20, 30}, {10, 20, 30}},
                                                 {{-10, -20, -30}, {350, 340, 330}},
                                                 {{0, 720, 0}, kZero},
                                                 {{90, 40, 0}, {90, 40, 0}}};
    for (const auto& [given, read] : cases) {
        EXPECT_TRUE(Near(EulerAngles(Euler(given)), read, 0.05f));
        // The yaw alone is the same number, to the last bit, straight up included.
        EXPECT_EQ(Yaw(Euler(given)), EulerAngles(Euler(given)).y);
    }
}

TEST(Math, DegenerateArgumentsGiveTameResults) {
    EXPECT_EQ(Normalized(Vector3{9e-6f, 0, 0}), kZero);
    EXPECT_EQ(Angle(kZero, -kOne), 0);
    EXPECT_EQ(LookRotation(kZero), kIdentity);
    // The weight is held to 1, a lower bound above the upper one wins, and 350 to 10 goes the
    // short way through 0.
    EXPECT_EQ(Lerp(1.0f, 3.0f, 7), 3);
    EXPECT_EQ(Clamp(0, 5, 1), 5);
    EXPECT_EQ(DeltaAngle(350, 10), 20);
}

TEST(Half, RoundsTiesToEvenAndNeverDecodesToInfinity) {
    // Between 2048 and 4096 halves lie 2 apart, so 2049 and 2051 are ties: the first goes down to
    // 2048 (0x6800), the second up to 2052 (0x6802), each time to the even code. 65520 is the tie
    // just above the largest finite half, 65504, and 2^-25 the tie between zero and the smallest
    // one.
    const std::pair<float, int> cases[] = {{1, 0x3C00},     {-2, 0xC000},    {2049, 0x6800},   {2051, 0x6802},
                                           {65504, 0x7BFF}, {65520, 0x7C00}, {0x1p-24f, 0x01}, {0x1p-25f, 0}};
    for (const auto& [value, half] : cases) EXPECT_EQ(FloatToHalf(value), half) << value;
    for (std::uint16_t half = 0; half < 0x7C00; ++half) ASSERT_EQ(FloatToHalf(HalfToFloat(half)), half);
    // The codes that IEEE keeps for infinity and NaN decode as ordinary numbers: 0x7C00 is 2^16,
    // and 0xFE00 is -1.5 * 2^16 = -98304.
    EXPECT_EQ(HalfToFloat(0x7C00), 65536);
    EXPECT_EQ(HalfToFloat(0xFE00), -98304);
}

TEST(ByteStream, StaysWithinItsBoundsAndCutsTextBetweenCharacters) {
    // Seven bytes are exactly enough: two for the number, low byte first, two for the text's
    // length and three for the text. The limit of 4 would cut the second ñ in half, so only the a
    // and the first ñ go in.
    ByteWriter writer(7);
    writer.WriteU16(0x0102);
    writer.WriteText("añña", 4);
    EXPECT_THAT(writer.Data(), ElementsAre(2, 1, 3, 0, 'a', 0xC3, 0xB1));
    writer.WriteU8(1);
    EXPECT_TRUE(writer.Failed());

    // The first text is two bytes long, and its invalid 0xFF reads as a question mark. The second
    // claims nine bytes where one is left, so the reader fails and from then on gives 0, though
    // the x is still there.
    const Bytes bytes{2, 0, 'a', 0xFF, 9, 0, 'x'};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.ReadText(29), "a?");
    EXPECT_EQ(reader.ReadText(29), "");
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.ReadU8(), 0);
}

TEST(Json, KeepsOrderAndSurvivesHostileText) {
    EXPECT_EQ(Json::Parse(R"({"b": 1, /* note */ "a": [true, null, 0.5]})").Dump(), R"({"b":1,"a":[true,null,0.5]})");
    EXPECT_EQ(Json(0.1f).Dump(), "0.1");
    EXPECT_EQ(Json("cut \xC3").Dump(), "\"cut \xEF\xBF\xBD\"");
    // Nesting this deep must end as an error that names the source, not as an exhausted stack. The
    // error after it must not quote the text, which may hold a token.
    EXPECT_THAT(ErrorOf([] { Json::Parse(std::string(100'000, '['), "deep.json"); }), HasSubstr("deep.json"));
    EXPECT_THAT(ErrorOf([] { Json::Parse(R"({"token": "secret)"); }), Not(HasSubstr("secret")));
    EXPECT_THAT(ErrorOf([] { Json(1e12).AsInt(); }), HasSubstr("out of range"));
}

TEST(RandomSource, OneSeedGivesOneSequenceWithinItsRange) {
    // The range leaves out its upper end: 3 is not among the values seen below.
    RandomSource first(7), second(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = first.Range(-1, 3);
        ASSERT_EQ(value, second.Range(-1, 3));
        seen.insert(value);
    }
    EXPECT_THAT(seen, ElementsAre(-1, 0, 1, 2));
}

TEST(Files, AFailedWriteLeavesTheOldFileWhole) {
    const TempFolder folder;
    Files::Write(folder / "save", "old");

    // The limit stops the write after 100 of its 1000 bytes, as a full disk would. The listing
    // then shows that no half-written temporary stays beside the old file.
    const std::string error = ErrorOf([&] {
        const FileSizeLimit fullDisk(100);
        Files::Write(folder / "save", std::string(1000, 'n'));
    });

    EXPECT_THAT(error, HasSubstr(folder / "save"));
    EXPECT_EQ(Files::ReadText(folder / "save"), "old");
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("save"));
}

TEST(Files, ABatchChangesAllOfItsFilesOrNone) {
    const TempFolder folder;
    for (const char* name : {"a", "b", "gone"}) Files::Write(folder / name, "old");
    {
        // Leaving this scope without Commit drops the batch. Write puts its bytes on the disk at
        // once and so fails here, before any of the three files has changed.
        Files::Batch batch;
        batch.Write(folder / "a", "new");
        batch.Remove(folder / "gone");
        const FileSizeLimit fullDisk(100);
        EXPECT_THAT(ErrorOf([&] { batch.Write(folder / "b", std::string(1000, 'n')); }), HasSubstr(folder / "b"));
    }
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("a", "b", "gone")) << "and no temporaries";
    for (const char* name : {"a", "b"}) EXPECT_EQ(Files::ReadText(folder / name), "old");

    Files::Batch batch;
    // Two writes to one file end as the last one, a missing parent folder is made, and removing a
    // file that is not there is no error.
    batch.Write(folder / "a", "first");
    batch.Write(folder / "a", "new");
    batch.Write(folder / "c/d", "new");
    batch.Remove(folder / "gone");
    batch.Remove(folder / "missing");
    EXPECT_EQ(Files::ReadText(folder / "a"), "old") << "until the commit";
    batch.Commit();
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("a", "b", "c"));
    EXPECT_EQ(Files::ReadText(folder / "a"), "new");
    EXPECT_EQ(Files::ReadText(folder / "c/d"), "new");
}

TEST(Files, ABatchThatKeepsWhatItCommittedLeavesOutWhatWouldNotChange) {
    const TempFolder folder;
    // A file replaced by a rename gets another inode, so an unchanged number shows that the file
    // was left alone. 0 stands for a missing file.
    const auto inode = [&](const char* name) {
        struct stat status{};
        return stat((folder / name).c_str(), &status) == 0 ? status.st_ino : 0;
    };
    Files::Batch::Committed committed;
    const auto save = [&](std::string_view a, std::string_view b) {
        Files::Batch batch(&committed);
        batch.Write(folder / "a", a);
        batch.Write(folder / "b", b);
        batch.Commit();
    };
    save("1", "1");
    const auto firstA = inode("a"), firstB = inode("b");
    save("1", "2");
    EXPECT_EQ(inode("a"), firstA) << "the same bytes";
    EXPECT_NE(inode("b"), firstB);
    // Whatever else changed the file since, or removed it, the batch writes it again.
    const std::function<void()> changes[] = {
        [&] { Files::Remove(folder / "a"); },
        [&] { Files::Write(folder / "a", "x"); },
        [&] {
            // Opening for reading as well keeps ofstream from truncating, so inode and size stay
            // as they were; a check of those two alone would miss the change.
            std::ofstream(folder / "a", std::ios::in | std::ios::out) << 'y';  // In place, with the same size.
        },
    };
    for (const auto& change : changes) {
        change();
        save("1", "2");
        EXPECT_EQ(Files::ReadText(folder / "a"), "1");
    }
}

// Changes held back while others are on the disk are taken into the next ones, which must leave what committing both in
// turn would.
TEST(Files, ChangesTakenIntoLaterOnesEndAsBothInTurnWould) {
    const TempFolder inTurn, together;
    const auto changes = [](const TempFolder& folder) {
        Files::Changes earlier, later;
        earlier.Write(folder / "both", "earlier");
        earlier.Write(folder / "earlier", "earlier");
        earlier.Remove(folder / "removed");
        earlier.Write(folder / "removed later", "earlier");
        later.Write(folder / "both", "later");
        later.Write(folder / "later/file", "later");
        later.Remove(folder / "removed later");
        return std::pair(std::move(earlier), std::move(later));
    };
    for (const TempFolder* folder : {&inTurn, &together})
        for (const char* name : {"both", "removed", "removed later"}) Files::Write(*folder / name, "old");
    auto [first, second] = changes(inTurn);
    first.Commit();
    second.Commit();
    auto [earlier, later] = changes(together);
    // The earlier changes count as if they came first, so the later ones win where both name a
    // file.
    later.After(std::move(earlier));
    later.Commit();
    for (const auto* folder : {&inTurn, &together}) {
        SCOPED_TRACE(folder == &inTurn ? "in turn" : "together");
        EXPECT_THAT(Files::List(folder->Path()), ElementsAre("both", "earlier", "later"));
        EXPECT_EQ(Files::ReadText(*folder / "both"), "later");
        EXPECT_EQ(Files::ReadText(*folder / "earlier"), "earlier");
        EXPECT_EQ(Files::ReadText(*folder / "later/file"), "later");
    }

    // A write that fails leaves every file, and names the one it could not write.
    Files::Changes failing;
    failing.Write(together / "both", "new");
    // The first write fits within the limit below and this one does not. No file may be renamed
    // until all are written, or "both" would already hold its new text.
    failing.Write(together / "large", std::string(1000, 'n'));
    std::string failedWrite;
    {
        const FileSizeLimit fullDisk(100);
        EXPECT_THAT(ErrorOf([&] { failing.Commit(nullptr, &failedWrite); }), HasSubstr(together / "large"));
    }
    EXPECT_EQ(failedWrite, together / "large");
    EXPECT_EQ(Files::ReadText(together / "both"), "later");
    EXPECT_THAT(Files::List(together.Path()), ElementsAre("both", "earlier", "later"));
}

// What a process that ended between two renames of a batch leaves: its journal, a file renamed, a temporary that was
// not, and a file to remove. The next start finishes the batch before anything reads the files, also when it runs
// under the id of the thread that wrote them, as the first process of a container does again and again.
TEST(Files, ABatchCutShortAfterItsJournalIsFinishedAtTheNextStart) {
    // Once joined, the thread has ended, so its id stands for a writer that no longer runs.
    pid_t gone = 0;
    std::thread([&] { gone = gettid(); }).join();
    for (const bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "under this thread's id" : "by a thread that is gone");
        const TempFolder folder;
        const pid_t writer = reused ? gettid() : gone;
        const std::string temporary = folder / fmt::format("world.{}.tmp", writer);
        const std::string journalPath = folder / fmt::format(".batch.{}.journal", writer);
        // Already has its new text and no temporary, as if its rename was done. The journal still
        // lists it, so finishing must put up with a temporary that is missing.
        Files::Write(folder / "players/a", "new");
        Files::Write(folder / "world", "old");
        Files::Write(temporary, "new");
        Files::Write(folder / "players/dead", "old");
        std::string journal;
        // Fields end in a zero byte: pairs of temporary and target, then an empty field, then the
        // files to remove. Paths are relative to the folder.
        for (const std::string& field :
             {fmt::format("players/a.{}.tmp", writer), std::string("players/a"), fmt::format("world.{}.tmp", writer),
              std::string("world"), std::string(), std::string("players/dead")})
            journal += field + '\0';
        Files::Write(journalPath, journal);
        // A fresh temporary under the id of a live thread has to be kept. Dating both files an
        // hour back makes them older than this process, so they cannot be its own work.
        if (reused) {
            for (const std::string& left : {temporary, journalPath})
                std::filesystem::last_write_time(left, std::filesystem::last_write_time(left) - std::chrono::hours(1));
        }

        // Zero, because the temporary was renamed to world and not thrown away.
        EXPECT_EQ(Files::RemoveAbandonedTemporaries(folder.Path()), 0u);
        EXPECT_THAT(Files::List(folder.Path()), ElementsAre("players", "world"));
        EXPECT_THAT(Files::List(folder / "players"), ElementsAre("a"));
        EXPECT_EQ(Files::ReadText(folder / "world"), "new");
        EXPECT_EQ(Files::ReadText(folder / "players/a"), "new");

        // A whole batch leaves no journal behind.
        Files::Batch batch;
        batch.Write(folder / "world", "newer");
        batch.Write(folder / "players/a", "newer");
        batch.Commit();
        EXPECT_THAT(Files::List(folder.Path()), ElementsAre("players", "world"));
    }
}

// A process killed at any moment of its saves, as many times as it takes to land kills between two renames.
// Also when a background job does the disk work, under the id of its own thread.
TEST(Files, ABatchKilledAtAnyMomentLeavesItsFilesOfOneMoment) {
    const TempFolder folder;
    constexpr int kFiles = 20;
    const auto pathOf = [&](int file) { return folder / fmt::format("f{:02}", file); };
    // The waits run from 2 to 17 milliseconds: round 1 gives 2000 + 7919 = 9919 microseconds,
    // round 2 gives 2000 + 15838 % 15000 = 2838. The folder is kept between rounds, so later saves
    // work over the files of earlier ones.
    for (int round = 0; round < 60; ++round) {
        const bool inBackground = round % 2 == 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child saves without end, with one number in all twenty files of a save. Only the
        // kill stops it, so it never runs on into the checks below.
        if (child == 0) {
            for (int save = 0;; ++save) {
                if (inBackground) {
                    Files::Changes changes;
                    for (int file = 0; file < kFiles; ++file) changes.Write(pathOf(file), std::to_string(save));
                    Jobs::Background([&] { changes.Commit(); }).Wait();
                    continue;
                }
                Files::Batch batch;
                for (int file = 0; file < kFiles; ++file) batch.Write(pathOf(file), std::to_string(save));
                batch.Commit();
            }
        }
        // Spread over the whole of a save, whatever this machine's disk takes.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + round * 7919 % 15000));
        kill(child, SIGKILL);
        // Until it is reaped, a killed child still holds its process id and could pass for a live
        // writer, so this comes before the clean-up.
        waitpid(child, nullptr, 0);
        Files::RemoveAbandonedTemporaries(folder.Path());
        if (!Files::Exists(pathOf(0))) continue;  // Killed before its first save.
        SCOPED_TRACE(round);
        // A temporary still lying about would raise the count. Equal numbers then show that all
        // files come from one save.
        ASSERT_EQ(Files::List(folder.Path()).size(), std::size_t{kFiles});
        const std::string first = Files::ReadText(pathOf(0));
        for (int file = 1; file < kFiles; ++file) ASSERT_EQ(Files::ReadText(pathOf(file)), first) << file;
    }
}

TEST(Files, OnlyTemporariesWhoseWriterIsGoneAreRemoved) {
    const TempFolder folder;
    pid_t gone = 0;
    std::thread([&] { gone = gettid(); }).join();
    std::promise<pid_t> started;
    std::promise<void> done;
    // This thread lives until done is set, so its id belongs to a running writer during the
    // clean-up. The main thread must set done before it joins, or both would wait for ever.
    std::thread writer([&] {
        started.set_value(gettid());
        done.get_future().wait();
    });
    // Kept are the temporaries of two live threads and names that only look like one: no id, a
    // letter in the id, no file name, an id of 0, or a further ending.
    const std::vector<std::string> kept{fmt::format("save.{}.tmp", gettid()),
                                        fmt::format("log.{}.tmp", started.get_future().get()),
                                        "notes.tmp",
                                        "save.12a.tmp",
                                        ".7.tmp",
                                        "save.0.tmp",
                                        fmt::format("save.{}.tmp.old", gone)};
    for (const std::string& name : kept) Files::Write(folder / name, "");
    Files::Write(folder / fmt::format("save.{}.tmp", gone), "half");
    Files::Write(folder / fmt::format("saves/survival/world.bin.{}.tmp", gone), "half");

    EXPECT_EQ(Files::RemoveAbandonedTemporaries(folder.Path()), 2u);
    for (const std::string& name : kept) EXPECT_TRUE(Files::Exists(folder / name)) << name;
    EXPECT_THAT(Files::List(folder / "saves/survival"), testing::IsEmpty());
    EXPECT_EQ(Files::RemoveAbandonedTemporaries(folder / "missing"), 0u);
    done.set_value();
    writer.join();
}

TEST(LargePages, AskedForOnceUnlessTheEnvironmentOrTheKernelHasSaid) {
    constexpr std::string_view kOffered = "always [madvise] never";
    // Brackets in the kernel's text mark the mode in force. An expected value is the whole setting
    // to start again with, where earlier tunables stay and the new one follows a colon; no value
    // means that there is nothing to start again for.
    const struct {
        const char* current;
        std::string_view kernel;
        bool privileged;
        std::optional<std::string> expected;
    } cases[] = {
        {nullptr, kOffered, false, "glibc.malloc.hugetlb=1"},
        {"", "[always] madvise never", false, "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", kOffered, false, "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // Already started again, or told not to: starting once more would never end.
        {"glibc.malloc.hugetlb=1", kOffered, false, std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", kOffered, false, std::nullopt},
        {nullptr, "always madvise [never]", false, std::nullopt},
        {nullptr, "", false, std::nullopt},
        // A program given privileges loses the setting on every start, so it would start again without end.
        {nullptr, kOffered, true, std::nullopt},
        {"glibc.malloc.arena_max=2", kOffered, true, std::nullopt},
    };
    for (const auto& [current, kernel, privileged, expected] : cases) {
        EXPECT_EQ(LargePageTunables(current, kernel, privileged), expected)
            << (current ? current : "(none)") << " / " << kernel << " / " << privileged;
    }
}

TEST(Log, DebugLinesAreLeftOutUntilAskedFor) {
    const LogWatcher log;
    Log::Debug("left out {}", 1);
    EXPECT_EQ(log.Count("left out"), 0);

    Log::ShowDebug(true);
    Log::Debug("shown {}", 2);
    Log::Write(Log::Level::Debug, "written");
    // Put back, since the switch is not tied to this test. Write obeys it just as Debug does.
    Log::ShowDebug(false);
    Log::Write(Log::Level::Debug, "dropped");
    EXPECT_THAT(log.Lines(Log::Level::Debug), ElementsAre("shown 2", "written"));
}

TEST(Jobs, EveryIndexRunsOnceInlineOrInParallel) {
    // With 100 indexes, a minimum of 1 allows other threads and one of 1000 rules them out.
    for (const std::size_t minParallel : {1, 1000}) {
        std::vector<std::atomic<int>> runs(100);
        std::atomic<int> elsewhere = 0;
        Jobs::ParallelFor(runs.size(), minParallel, [&, caller = std::this_thread::get_id()](std::size_t index) {
            ++runs[index];
            if (std::this_thread::get_id() != caller) ++elsewhere;
        });
        EXPECT_TRUE(std::ranges::all_of(runs, [](const auto& count) { return count == 1; }));
        if (minParallel > runs.size()) {
            EXPECT_EQ(elsewhere, 0) << "too few to pay for a thread";
        }
    }
}

TEST(Jobs, ABackgroundJobRunsOnAThreadOfItsOwnAndAHeldOneOnceWaitedForOrLetGo) {
    for (const bool isWaitedFor : {true, false}) {
        SCOPED_TRACE(isWaitedFor ? "waited for" : "let go");
        std::thread::id ranOn;
        // While the hold exists the job does not start by itself, so IsDone is false below
        // whatever the timing.
        std::optional<Jobs::HoldBackground> hold(std::in_place);
        Jobs::Background job([&] { ranOn = std::this_thread::get_id(); });
        EXPECT_FALSE(job.IsDone());
        if (isWaitedFor) {
            // Waiting must get the job run although the hold is still in place, and on another
            // thread all the same.
            job.Wait();
        } else {
            hold.reset();
            while (!job.IsDone()) std::this_thread::yield();
        }
        EXPECT_TRUE(job.IsDone());
        EXPECT_NE(ranOn, std::this_thread::get_id());
        EXPECT_NE(ranOn, std::thread::id{});
    }
}

// A tree with a class inherited twice, a cross-cast and a shared virtual base: every way a remembered answer could
// point at the wrong part.
struct Part {
    virtual ~Part() = default;
    int part = 0;
};
struct Left : Part {
    int left = 1;
};
struct Right : Part {
    int right = 2;
};
// Holds two separate Part objects, one in Left and one in Right, so a conversion to Part has to go
// through one of them or it would be ambiguous.
struct Both : Left, Right {};
struct Extra {
    virtual ~Extra() = default;
    int extra = 3;
};
struct Deep : Both, Extra {};
struct Shared {
    virtual ~Shared() = default;
};
struct ViaA : virtual Shared {};
struct ViaB : virtual Shared {};
struct Diamond : ViaA, ViaB {};
template <int N>
struct Many : Part {};

template <int... N>
void AddMany(std::vector<std::unique_ptr<Part>>& parts, std::integer_sequence<int, N...> /*numbers*/) {
    (parts.push_back(std::make_unique<Many<N>>()), ...);
}

TEST(Cast, GivesWhatTheCompilersCastGivesForEveryPartOfEveryTypeTimeAfterTime) {
    Both both;
    Deep deep;
    Left left;
    std::vector<Part*> parts{&static_cast<Left&>(both),
                             &static_cast<Right&>(both),
                             &static_cast<Left&>(deep),
                             &static_cast<Right&>(deep),
                             &left,
                             nullptr};
    std::vector<std::unique_ptr<Part>> many;
    AddMany(many, std::make_integer_sequence<int, 40>{});  // more types than a table has slots
    for (const auto& part : many) parts.push_back(part.get());
    // Later rounds repeat the same questions, so they also test answers remembered from earlier
    // ones or pushed out by other types.
    for (int round = 0; round < 3; ++round) {
        for (Part* part : parts) {
            // A Both or Deep object comes in through two addresses. One dynamic type then needs
            // two offsets, so an answer remembered by type alone would be wrong for one of them.
            EXPECT_EQ(FastCast<Left>(part), dynamic_cast<Left*>(part));
            EXPECT_EQ(FastCast<Right>(part), dynamic_cast<Right*>(part));
            EXPECT_EQ(FastCast<Both>(part), dynamic_cast<Both*>(part));
            EXPECT_EQ(FastCast<Extra>(part), dynamic_cast<Extra*>(part));
            EXPECT_EQ(FastCast<const Deep>(static_cast<const Part*>(part)), dynamic_cast<const Deep*>(part));
            EXPECT_EQ(FastCast<Many<7>>(part), dynamic_cast<Many<7>*>(part));
        }
    }
    Extra* extra = &deep;
    EXPECT_EQ(FastCast<Right>(extra), static_cast<Right*>(&deep));
    Diamond diamond;
    Shared* shared = &diamond;
    EXPECT_EQ(FastCast<ViaB>(shared), static_cast<ViaB*>(&diamond));
    EXPECT_EQ(FastCast<ViaB>(shared), static_cast<ViaB*>(&diamond));
    ViaA viaA;
    shared = &viaA;
    // The pointer has the same static type as before, but this object has no ViaB, so the answer
    // for the Diamond must not be used again.
    EXPECT_EQ(FastCast<ViaB>(shared), nullptr);
    EXPECT_EQ(FastCast<ViaA>(shared), &viaA);
}

}  // namespace
}  // namespace Torvane::Testing
