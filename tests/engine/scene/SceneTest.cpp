/*
 * Runs frames by hand and compares the notes that test components leave in a journal with the
 * order in which hooks, routines, events and moves should come. The journal belongs to the current
 * runtime, and taking the notes empties it, so a test usually throws away those of its set-up
 * before the part that it checks. Awake and enable, the first stretch of a routine and the news of
 * a move come within the call that causes them; the other hooks and the ends of waits need Step or
 * StepSeconds. In the tests of transforms a pose has to be read before a move of it is told, so
 * the reads there are part of the set-up even where their result is dropped.
 */
#include <gtest/gtest-spi.h>

#include <set>

#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

// A type of its own, so that the runtime can find the list as a service by its type.
struct Journal : std::vector<std::string> {};

void Note(std::string entry) { Runtime::Current().Service<Journal>().push_back(std::move(entry)); }
// Leaves an empty journal behind, so a note is returned once.
std::vector<std::string> TakeNotes() { return std::exchange(Runtime::Current().Service<Journal>(), {}); }

/// Notes each hook as "<object> <hook>", then runs the action of that name.
class Probe final : public Component {
public:
    void Awake() override { Hook("awake"); }
    void OnEnable() override { Hook("enable"); }
    void Start() override { Hook("start"); }
    void FixedUpdate() override { Hook("fixed"); }
    void Update() override { Hook("update"); }
    void LateUpdate() override { Hook("late"); }
    void OnDisable() override { Hook("disable"); }
    void OnDestroy() override { Hook("destroy"); }
    void OnApplicationQuit() override { Hook("quit"); }

    // Keyed by the hook's name, such as "update". For an active object awake and enable have run
    // by the time MakeProbe returns, so an action set on its result is for a later hook.
    StringMap<std::function<void()>> once;

private:
    void Hook(const std::string& hook) {
        Note(Name() + " " + hook);
        // The action is taken out of the map before it runs, so it runs once, and the extracted
        // node keeps the function alive even if the action changes the map.
        if (const auto action = once.extract(hook)) action.mapped()();
    }
};

Probe& MakeProbe(std::string name, Ref<Transform> parent = {}) {
    return GameObject::Create(std::move(name), parent).AddComponent<Probe>();
}

// Empties the whole journal, so the notes without `part` are lost as well and cannot be asked for
// afterwards.
std::vector<std::string> TakeNotesOf(std::string_view part) {
    std::vector<std::string> notes = TakeNotes();
    std::erase_if(notes, [part](const std::string& note) { return !Strings::Contains(note, part); });
    return notes;
}

std::shared_ptr<Operation> LoadProbeScene(std::string name, LoadMode mode) {
    // The builder holds its own copy of the name, so it can run after this function has returned.
    return Scenes::Current().Load(mode, [name] {
        auto scene = std::make_unique<Scene>(name);
        scene->Adopt(std::make_unique<GameObject>(name)).AddComponent<Probe>();
        return scene;
    });
}

using SceneTest = EngineTest;

TEST_F(SceneTest, HooksRunPhaseByPhaseInCreationOrder) {
    Probe& a = MakeProbe("a");
    a.SetEnabled(false);
    MakeProbe("b");
    a.SetEnabled(true);
    EXPECT_THAT(TakeNotes(), ElementsAre("a awake", "a enable", "a disable", "b awake", "b enable", "a enable"));
    Step();
    // Start waits for the frame, unlike awake and enable. There a comes first although it was
    // enabled last, since the order is that of creation.
    EXPECT_THAT(TakeNotes(),
                ElementsAre("a start", "b start", "a fixed", "b fixed", "a update", "b update", "a late", "b late"));
}

/// Notes the phases of the frame that belong to services.
struct PhaseProbe final : System {
    void BeginFrame() override { Note("begin"); }
    void PhysicsStep(float) override { Note("step"); }
    void Animate() override { Note("animate"); }
    void PrepareDrawing() override { Note("prepare"); }
    void Draw() override { Note("draw"); }
};

// The arguments are taken by value because they then live in the coroutine's frame; references
// could dangle once the caller's statement has ended.
Routine NoteAfter(Wait wait, std::string note) {
    co_await wait;
    Note(std::move(note));
}

TEST_F(SceneTest, AFrameRunsItsPhasesInOrder) {
    // Asking for the service is enough to create it and to have its phases called.
    runtime.Service<PhaseProbe>();
    Probe& probe = MakeProbe("a");
    // Dooms the component, not its object. It gets no start in the frame, and its last two hooks
    // wait until the late updates are over.
    Destroy(MakeProbe("doomed"));
    // The routines are started in another order than they resume in, so the order of their notes
    // comes from the phases alone.
    probe.StartRoutine(NoteAfter(NextFrame(), "frame routine"));
    probe.StartRoutine(NoteAfter(WaitForEndOfFrame(), "end routine"));
    probe.StartRoutine(NoteAfter(WaitForPhysicsStep(), "step routine"));
    TakeNotes();
    Step();
    EXPECT_THAT(TakeNotes(),
                ElementsAre("begin", "a start", "a fixed", "step", "step routine", "a update", "frame routine",
                            "animate", "a late", "doomed disable", "doomed destroy", "prepare", "draw", "end routine"));
}

TEST_F(SceneTest, WhatIsMadeOrActivatedInAFrameStartsButGetsNoUpdateInIt) {
    GameObject& sleeper = MakeProbe("sleeper").GetGameObject();
    sleeper.SetActive(false);
    MakeProbe("maker").once["update"] = [&] {
        MakeProbe("young");
        sleeper.SetActive(true);
    };
    TakeNotes();
    Step();
    const std::vector<std::string> notes = TakeNotes();
    const auto of = [&notes](std::string_view who) {
        std::vector<std::string> theirs;
        std::ranges::copy_if(notes, std::back_inserter(theirs),
                             [who](const auto& note) { return note.starts_with(who); });
        return theirs;
    };
    EXPECT_THAT(of("young"), ElementsAre("young awake", "young enable", "young start"));
    // Its awake came with MakeProbe and is not repeated when the object is activated.
    EXPECT_THAT(of("sleeper"), ElementsAre("sleeper enable", "sleeper start"));
    Step();
    EXPECT_THAT(TakeNotes(), testing::IsSupersetOf({"young update", "sleeper update"}));
}

TEST_F(SceneTest, DestructionWaitsForItsPhaseAndHooksSeeTheWholeBatch) {
    const Ref<Probe> first = MakeProbe("first");
    const Ref<Probe> child = MakeProbe("child", first->GetTransform());
    const Ref<Probe> last = MakeProbe("last");
    // Noted by the last destroy hook of the batch, after those of first and child, whose
    // references must still hold then.
    last->once["destroy"] = [&] { Note(first && child ? "all there" : "some gone"); };
    TakeNotes();

    Destroy(first->GetGameObject());
    Destroy(child->GetGameObject());
    Destroy(last);
    child->GetGameObject().SetActive(false);
    // A doomed object is not enabled again: the notes below have a single "child disable" and no
    // "child enable".
    child->GetGameObject().SetActive(true);
    EXPECT_TRUE(first);
    // Only the component of last is doomed, so its object stays. The reference is taken now
    // because last is empty after the step.
    const Ref<GameObject> holder = last->GetGameObject();
    Step();
    EXPECT_THAT(TakeNotes(), ElementsAre("child disable", "first disable", "first destroy", "child destroy",
                                         "last disable", "last destroy", "all there"));
    EXPECT_FALSE(first || child || last);
    EXPECT_TRUE(holder && !holder->GetComponent<Probe>());
    EXPECT_THROW(first->Name(), Error);
}

TEST_F(SceneTest, AChildTakenFromADoomedParentLivesOn) {
    Probe& vehicle = MakeProbe("vehicle");
    const Ref<Probe> rider = MakeProbe("rider", vehicle.GetTransform());
    // Runs while vehicle is being destroyed, and taking the rider out is still in time to save it.
    vehicle.once["destroy"] = [&] { rider->GetTransform().SetParent(nullptr); };
    Destroy(vehicle.GetGameObject(), 0.5);
    StepSeconds(1);
    TakeNotes();
    Step();
    EXPECT_THAT(TakeNotesOf("update"), ElementsAre("rider update"));
}

TEST_F(SceneTest, AChildMadeUnderADoomedParentWakesWhenItIsTakenAway) {
    Probe& vehicle = MakeProbe("vehicle");
    Destroy(vehicle.GetGameObject());
    MakeProbe("rider", vehicle.GetTransform()).GetTransform().SetParent(nullptr);
    Step(2);
    EXPECT_THAT(TakeNotesOf("rider"),
                testing::IsSupersetOf({"rider awake", "rider enable", "rider start", "rider update"}));
}

TEST_F(SceneTest, ACopyLeavesOutDoomedChildren) {
    GameObject& original = GameObject::Create("original");
    GameObject::Create("kept", original.GetTransform());
    Destroy(GameObject::Create("doomed", original.GetTransform()));
    // No frame has run, so the doomed child is still attached and the copying itself has to pass
    // it over.
    EXPECT_EQ(Instantiate(original).Children().size(), 1u);
}

TEST_F(SceneTest, AnErrorInAHookIsLoggedWithTheNameAndTheFrameGoesOn) {
    MakeProbe("faulty").once["update"] = [] { Ref<Probe>()->Name(); };
    MakeProbe("sound");
    // Must be announced before the step. The line is made of the object's name, the component's
    // type and the error's message.
    log.ExpectError("faulty (Probe): followed an empty reference");
    Step();
    // The failing update is noted too, since the hook writes its note before it runs the action.
    EXPECT_THAT(TakeNotesOf("update"), ElementsAre("faulty update", "sound update"));
}

TEST_F(SceneTest, PhysicsStepsFollowGameTimeWhichALongFrameAdvancesByASecond) {
    MakeProbe("a");
    // The first frame takes a physics step of its own, which is kept out of the count.
    Step();
    TakeNotes();
    Step(60);
    // Sixty frames make one second, which holds 50 steps of 0.02 seconds.
    EXPECT_EQ(TakeNotesOf("fixed").size(), 50u);
    clock->Advance(30);
    Step();
    // The 30 seconds count as one, so there are 50 steps again and not 1500.
    EXPECT_EQ(TakeNotesOf("fixed").size(), 50u);
}

/// Counts the updates that it gets in every frame and the game time that they cover.
class Pump final : public Component {
public:
    // Sets this component apart from Probe, whose updates come only with the steps while
    // worldFollowsSteps is on.
    static constexpr bool kUpdatesInEveryFrame = true;
    void Update() override {
        ++updates;
        seconds += Time::Delta();
    }

    int updates = 0;
    double seconds = 0;
};

TEST_F(SceneTest, AWorldThatFollowsItsStepsMovesOnceAStepWhileItsPumpsRunEveryFrame) {
    runtime.worldFollowsSteps = true;
    MakeProbe("world");
    Pump& pump = GameObject::Create("pump").AddComponent<Pump>();
    Step();
    TakeNotes();
    const double startedAt = Time::Now();
    pump.updates = 0;
    pump.seconds = 0;
    Step(60);

    // Every update of the world follows a step of its own, and its game time keeps up with the clock.
    std::vector<std::string> notes = TakeNotesOf("world");
    std::erase(notes, "world late");
    // Fifty steps with a fixed and an update note for each. It is an assertion because the loop
    // below reads the notes in pairs.
    ASSERT_EQ(notes.size(), 100u);
    for (std::size_t at = 0; at < notes.size(); at += 2) {
        EXPECT_THAT((std::vector{notes[at], notes[at + 1]}), ElementsAre("world fixed", "world update")) << at;
    }
    EXPECT_NEAR(Time::Now() - startedAt, 1, 1e-9);
    // One for the first Step and 50 for the frames that moved the world; the other ten of the
    // sixty are not counted.
    EXPECT_EQ(Time::FrameCount(), 51);
    // A pump sees every frame, and the frames that leave the world alone add no time.
    EXPECT_EQ(pump.updates, 60);
    EXPECT_NEAR(pump.seconds, 1, 1e-6);
}

Routine Inner() {
    co_await WaitForPhysicsStep();
    Note("physics");
    co_await WaitForEndOfFrame();
    Note("end of frame");
}

Routine Outer() {
    Note("began");
    // Goes on when Inner has ended, at the end of the first frame, so the second that follows is
    // measured from there.
    co_await Inner();
    co_await WaitForSeconds(1);
    Note("second");
    throw Error("gave up");
}

TEST_F(SceneTest, RoutinesRunAtOnceAndResumeInTheirPhases) {
    Probe& probe = MakeProbe("a");
    TakeNotes();
    // Runs the routine up to its first wait before it returns, which puts "began" ahead of the
    // frame's hooks.
    const RoutineHandle handle = probe.StartRoutine(Outer());
    Step();
    EXPECT_THAT(TakeNotes(),
                ElementsAre("began", "a start", "a fixed", "physics", "a update", "a late", "end of frame"));
    // These frames fall one short of a second; the next one completes it.
    Step(59);
    EXPECT_THAT(TakeNotesOf("second"), IsEmpty());
    // An error that leaves a routine is logged under the routine's owner and ends the routine.
    log.ExpectError("a (Probe): gave up");
    Step();
    EXPECT_THAT(TakeNotesOf("second"), ElementsAre("second"));
    EXPECT_FALSE(handle.IsRunning());
}

Routine WaitInTurn(std::shared_ptr<Operation> operation, RoutineHandle other) {
    co_await WaitForRealSeconds(5);
    Note("real time");
    co_await operation;
    Note("operation");
    co_await other;
    Note("other routine");
}

TEST_F(SceneTest, RoutinesWaitForRealTimeOperationsAndOtherRoutines) {
    // A plain Object can own routines too; it need not be a component.
    const Object owner;
    const auto operation = std::make_shared<Operation>();
    const RoutineHandle other = StartRoutine(owner, NoteAfter(WaitForSeconds(3), "game time"));
    StartRoutine(owner, WaitInTurn(operation, other));
    Step();
    EXPECT_THAT(TakeNotes(), IsEmpty());

    clock->Advance(30);  // A stall: game time moves by a second, real time by thirty.
    Step();
    EXPECT_THAT(TakeNotes(), ElementsAre("real time"));
    StepSeconds(0.5);
    operation->Finish();
    Step();
    EXPECT_THAT(TakeNotes(), ElementsAre("operation"));
    // About 1.5 seconds of game time have gone by, from the first frames, the stall and the half
    // second. Two more take the wait of three seconds past its end, and the routine that waits for
    // the other one then goes on in the same stretch.
    StepSeconds(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("game time", "other routine"));
}

Routine EndOwner(Ref<Probe> owner, std::function<void(Probe&)> end, std::shared_ptr<int> held) {
    co_await NextFrame();
    // Dooms, deactivates or stops the owner of the very routine that is running. The coroutine's
    // frame has to last until the next wait all the same, since the next line reads `held` from
    // it.
    end(*owner);
    Note(fmt::format("routine holds {}", *held));
    co_await NextFrame();
    Note("routine outlived its owner");
}

TEST_F(SceneTest, ARoutineMayEndItsOwnOwner) {
    const std::function<void(Probe&)> endings[] = {[](Probe& owner) { Destroy(owner.GetGameObject()); },
                                                   [](Probe& owner) { owner.GetGameObject().SetActive(false); },
                                                   [](Probe& owner) { owner.StopAllRoutines(); }};
    for (const auto& end : endings) {
        Probe& owner = MakeProbe("a");
        const auto held = std::make_shared<int>(7);
        owner.StartRoutine(EndOwner(owner, end, held));
        Step(3);
        EXPECT_THAT(TakeNotesOf("routine"), ElementsAre("routine holds 7"));
        // The test's own pointer is the one that is left, so the coroutine's frame has been freed
        // together with its copy.
        EXPECT_EQ(held.use_count(), 1);
    }
}

TEST_F(SceneTest, DeactivatingEndsRoutinesButKeepsSubscriptions) {
    Probe& owner = MakeProbe("a");
    Event<> ping;
    ping.Subscribe(owner, [] { Note("heard"); });
    owner.StartRoutine(NoteAfter(NextFrame(), "routine"));
    TakeNotes();
    owner.GetGameObject().SetActive(false);
    Step();
    ping.Invoke();
    // The listener is called although its owner is inactive, while the routine's wait ended with
    // the deactivation and left no note.
    EXPECT_THAT(TakeNotes(), ElementsAre("a disable", "heard"));
}

TEST_F(SceneTest, EventsTolerateChangesDuringDispatchAndForgetDeadOwners) {
    Object first, dropped, late;
    auto gone = std::make_unique<Object>();
    auto event = std::make_unique<Event<int>>();
    const auto listener = [](std::string name) {
        return [name](int value) { Note(fmt::format("{} {}", name, value)); };
    };
    // On value 1 this removes `dropped` before its turn and adds a "late" that has to wait for the
    // next dispatch. On 2 that one is called, but not the one just added. On 3 the event is
    // destroyed in the middle of its dispatch, so no listener after this one runs, and the loop
    // below ends.
    event->Subscribe(first, [&](int value) {
        event->Unsubscribe(dropped);
        event->Subscribe(late, listener("late"));
        // Has to come last, since the lines above go through `event`.
        if (value == 3) event.reset();
    });
    event->Subscribe(dropped, listener("dropped"));
    event->Subscribe(*gone, listener("gone"));
    event->Subscribe(first, listener("first"));
    gone.reset();
    for (int value = 1; event; ++value) event->Invoke(value);
    EXPECT_THAT(TakeNotes(), ElementsAre("first 1", "first 2", "late 2"));
}

TEST_F(SceneTest, WorldPosesFollowParentsAndSurviveReparenting) {
    Transform& parent = GameObject::Create("parent").GetTransform();
    Transform& child = GameObject::Create("child", parent).GetTransform();
    child.SetLocalPosition(kForward);
    EXPECT_TRUE(Near(child.Position(), kForward));
    parent.SetPose({0, 5, 0}, Euler(0, 90, 0));
    parent.SetLocalScale(kOne * 2.0f);
    // The child's (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and is then raised by 5.
    EXPECT_TRUE(Near(child.Position(), {2, 5, 0}));
    // This would make the two each other's ancestor, so it is refused.
    EXPECT_THROW(parent.SetParent(child), Error);
    // Keeps the world pose, so the local position becomes what the world position was.
    child.SetParent(nullptr);
    EXPECT_TRUE(Near(child.LocalPosition(), {2, 5, 0}));
    EXPECT_TRUE(Near(child.Forward(), kRight));
}

/// Notes its object's name whenever the transform goes stale.
class StaleWatcher final : public Component {
public:
    // Awake runs within AddComponent, so an object that is active is watched from that call on.
    void Awake() override { WatchTransform(true); }
    void OnTransformChanged() override { Note(Name()); }
};

// Whatever has been read since the last move is told of the next one, children before parents and in their order,
// and every descendant of what moved is worked out anew, also after a fresh child changed parents.
TEST_F(SceneTest, AMoveReachesEveryDescendantThatWasReadAndTellsItsWatchersInOrder) {
    const auto make = [](std::string name, Transform* parent) -> Transform& {
        GameObject& object =
            parent ? GameObject::Create(std::move(name), *parent) : GameObject::Create(std::move(name));
        object.AddComponent<StaleWatcher>();
        // One unit along z from the parent, so the depth shows in the position: with root at z =
        // 0, a21 stands at z = 3.
        object.GetTransform().SetLocalPosition(kForward);
        return object.GetTransform();
    };
    Transform& root = make("root", nullptr);
    Transform& a = make("a", &root);
    Transform& a1 = make("a1", &a);
    Transform& a2 = make("a2", &a);
    Transform& a21 = make("a21", &a2);
    Transform& b = make("b", &root);
    Transform& b1 = make("b1", &b);
    Transform& c = make("c", &root);
    const std::vector<Transform*> all{&root, &a, &a1, &a2, &a21, &b, &b1, &c};

    // Reading a pose reads those of its ancestors as well, so a21 alone brings in a2, a and root.
    // The order told is that of the tree and not of the reads: siblings as they were made, and
    // children ahead of their parent.
    const struct {
        std::vector<Transform*> read;
        std::vector<std::string> told;
    } cases[]{
        {{}, {}},
        {{&root}, {"root"}},
        {{&a21}, {"a21", "a2", "a", "root"}},
        {{&b1, &a1}, {"a1", "a", "b1", "b", "root"}},
        {{&c, &a21, &a1, &b}, {"a1", "a21", "a2", "a", "b", "c", "root"}},
        {all, {"a1", "a21", "a2", "a", "b1", "b", "c", "root"}},
    };
    float x = 0;
    for (const auto& [read, told] : cases) {
        // Reading everything and then moving root leaves all the transforms stale, so the notes
        // compared below come from this case's own reads.
        for (Transform* transform : all) transform->Position();
        root.SetLocalPosition({++x, 0, 0});
        TakeNotes();
        for (Transform* transform : read) transform->Position();
        root.SetLocalPosition({++x, 0, 0});
        EXPECT_EQ(TakeNotes(), told);
        EXPECT_TRUE(Near(a21.Position(), {x, 0, 3}));
    }

    // Only a2 was read below a when it moves under b, which must then pass its moves on to it.
    root.SetLocalPosition({++x, 0, 0});
    a21.Position();
    a2.SetParent(b, false);
    EXPECT_TRUE(Near(a21.Position(), {x, 0, 3}));
    TakeNotes();
    b.SetLocalPosition({0, 2, 1});
    // b is told although it was not read by itself: reading a21 went up through it. Root has not
    // moved and stays silent.
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"a21", "a2", "b"}));
    EXPECT_TRUE(Near(a21.Position(), {x, 2, 3}));
    a1.Position();
    TakeNotes();
    a.SetLocalPosition({0, 1, 1});
    // a2 has left, so a1 is the one descendant that a still has to tell.
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"a1", "a"}));
    EXPECT_TRUE(Near(a1.Position(), {x, 1, 2}));
    // And so when it is destroyed.
    Destroy(a2.GetGameObject());
    Step();
    b1.Position();
    TakeNotes();
    root.SetLocalPosition({x, 3, 0});
    // c is missing because it was not read after the last move of root.
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"a1", "a", "b1", "b", "root"}));
    EXPECT_TRUE(Near(b1.Position(), {x, 5, 2}));
}

// A watcher that starts watching hears of the next move only if its transform was read since the last one, and a
// version moves with every ancestor that does, read or not.
TEST_F(SceneTest, AWatcherThatComesLateHearsOfAMoveOnlyIfThePoseWasReadSinceTheLast) {
    Transform& root = GameObject::Create("root").GetTransform();
    Transform& middle = GameObject::Create("middle", root).GetTransform();
    GameObject& late = GameObject::Create("late", middle);
    const std::uint32_t version = late.GetTransform().Version();
    root.SetLocalPosition(kUp);
    late.AddComponent<StaleWatcher>();
    // The pose of `late` has been out of date since root moved above, so this move is no news to
    // its watcher, though it still changes the version.
    middle.SetLocalPosition(kRight);
    EXPECT_THAT(TakeNotes(), IsEmpty());
    EXPECT_NE(late.GetTransform().Version(), version);
    EXPECT_TRUE(Near(late.GetTransform().Position(), kUp + kRight));

    GameObject& read = GameObject::Create("read", middle);
    EXPECT_TRUE(Near(read.GetTransform().Position(), kUp + kRight));
    read.AddComponent<StaleWatcher>();
    root.SetLocalPosition(kZero);
    // The read may come after the watcher, as for `late`, or before it, as for `read`.
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"late", "read"}));
    root.SetLocalPosition(kUp);
    EXPECT_THAT(TakeNotes(), IsEmpty());
    EXPECT_TRUE(Near(read.GetTransform().Position(), kUp + kRight));
}

/// Notes its object's name and where it stands whenever it is told of a move, reading that pose there and then, or
/// the pose of another transform.
class ReadingWatcher final : public Component {
public:
    void Awake() override { WatchTransform(true); }
    void OnTransformChanged() override {
        // The pose must already be the new one here. This counts as a read, and so the next move
        // is told again.
        const Vector3 position = (reads ? *reads : GetTransform()).Position();
        Note(Name() + " " + std::to_string(position.x));
    }

    // When empty, the watcher reads its own transform.
    Ref<Transform> reads;
};

// A watcher that reads its pose while it is told of a move hears of the next one too, whether its transform is the
// only child of the mover that was read or one of several.
TEST_F(SceneTest, AWatcherThatReadsItsPoseWhenToldHearsOfEveryMove) {
    for (const int readers : {1, 2}) {
        Transform& root = GameObject::Create("root").GetTransform();
        std::vector<std::string> told;
        for (int index = 0; index < readers; ++index) {
            GameObject& child = GameObject::Create("child" + std::to_string(index), root);
            child.AddComponent<ReadingWatcher>();
            // Without this first read the move to x = 1 would not be told. From then on the
            // watcher's own reads are the only ones.
            child.GetTransform().Position();
        }
        for (int x = 1; x <= 3; ++x) {
            root.SetLocalPosition({static_cast<float>(x), 0, 0});
            for (int index = 0; index < readers; ++index)
                told.push_back("child" + std::to_string(index) + " " + std::to_string(static_cast<float>(x)));
        }
        EXPECT_EQ(TakeNotes(), told) << readers << " reading";
        Destroy(root.GetGameObject());
        Step();
    }
}

// One watcher of a move reads a pose below a transform that is told of the move after it: a watcher further down that
// is read afterwards still hears of the next move of that transform.
TEST_F(SceneTest, APoseReadByAWatcherBeforeItsAncestorIsToldIsReadAfresh) {
    Transform& root = GameObject::Create("root").GetTransform();
    GameObject& first = GameObject::Create("first", root);
    Transform& second = GameObject::Create("second", root).GetTransform();
    Transform& between = GameObject::Create("between", second).GetTransform();
    Transform& below = GameObject::Create("below", between).GetTransform();
    // `first` comes before `second` under root, so it reads `between` while `second` has yet to be
    // told.
    first.AddComponent<ReadingWatcher>().reads = &between;
    second.GetGameObject().AddComponent<StaleWatcher>();
    below.GetGameObject().AddComponent<StaleWatcher>();
    first.GetTransform().Position();
    second.Position();
    root.SetLocalPosition(kRight);
    // `below` has a watcher but has not been read, so it is silent.
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"first 1.000000", "second"}));

    EXPECT_TRUE(Near(below.Position(), kRight));
    // This move has to get past `between`, which was read in the middle of the last one, to reach
    // `below`.
    second.SetLocalPosition(kUp);
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"below", "second"}));
    EXPECT_TRUE(Near(below.Position(), kRight + kUp));
}

/// Notes its label when told of a move, and then makes a watcher start or stop watching, itself or another.
class SwitchingWatcher final : public Component {
public:
    void Awake() override { WatchTransform(true); }
    void OnTransformChanged() override {
        // A label serves better than the object's name where several of these watchers sit on one
        // object.
        Note(label);
        // Comes after the note, so a watcher that switches itself off is still noted for this
        // move.
        if (switches) switches->Switch(switchesOn);
    }
    void Switch(bool on) { WatchTransform(on); }

    std::string label;
    Ref<SwitchingWatcher> switches;
    bool switchesOn = false;
};

// A watcher that stops watching while a move is told is told no more, and the others are told all the same.
TEST_F(SceneTest, AWatcherThatStopsWatchingWhileAMoveIsToldIsToldNoMore) {
    for (const bool stopsItself : {false, true}) {
        GameObject& object = GameObject::Create("object");
        auto& first = object.AddComponent<SwitchingWatcher>();
        auto& second = object.AddComponent<SwitchingWatcher>();
        auto& third = object.AddComponent<SwitchingWatcher>();
        first.label = "first";
        second.label = "second";
        third.label = "third";
        // Stopping `second` takes away a turn that is still to come. Stopping itself is too late
        // for this move, and must not make the two after it miss their turns.
        first.switches = stopsItself ? &first : &second;
        object.GetTransform().Position();
        object.GetTransform().SetLocalPosition(kUp);
        EXPECT_EQ(TakeNotes(), stopsItself ? (std::vector<std::string>{"first", "second", "third"})
                                           : (std::vector<std::string>{"first", "third"}));
        Destroy(object);
        Step();
    }
}

// A watcher that starts watching while a move is told, on a pose that was read after the move and that the move has
// already been told to, hears of the next move above it.
TEST_F(SceneTest, AWatcherThatStartsWatchingWhileAMoveIsToldHearsOfTheNext) {
    Transform& root = GameObject::Create("root").GetTransform();
    GameObject& first = GameObject::Create("first", root);
    Transform& second = GameObject::Create("second", root).GetTransform();
    GameObject& watched = GameObject::Create("watched", second);
    GameObject& late = GameObject::Create("late", second);
    auto& starter = root.GetGameObject().AddComponent<SwitchingWatcher>();
    auto& starting = late.AddComponent<SwitchingWatcher>();
    starting.label = "late";
    // Undoes the watching that Awake has just begun.
    starting.Switch(false);
    starter.label = "root";
    starter.switches = &starting;
    starter.switchesOn = true;
    first.AddComponent<ReadingWatcher>().reads = &late.GetTransform();
    watched.AddComponent<StaleWatcher>();
    first.GetTransform().Position();
    watched.GetTransform().Position();
    // `first` is told and reads the pose of `late`, then `watched` is told, and root comes last,
    // as a parent does. Only then does root's watcher switch on that of `late`, which the move has
    // already passed.
    root.SetLocalPosition(kRight);
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"first 1.000000", "watched", "root"}));

    second.SetLocalPosition(kUp);
    // `watched` has not been read since the last move, whereas `late` was read by `first` during
    // it.
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"late"}));
}

TEST_F(SceneTest, LoadsFinishInOrderAndOnlyLastingObjectsSurviveASingleOne) {
    const Ref<Probe> passing = MakeProbe("passing");
    const Ref<Probe> lasting = MakeProbe("lasting");
    KeepAcrossScenes(lasting->GetGameObject());
    LoadProbeScene("map", LoadMode::Single);
    // Fails between two loads that succeed: it keeps the error's message and must not hold up the
    // one after it.
    const auto broken = Scenes::Current().Load(LoadMode::Single, []() -> std::unique_ptr<Scene> { throw Error("no"); });
    const auto twin = LoadProbeScene("map", LoadMode::Additive);
    EXPECT_TRUE(passing);

    // Loads finish in the order in which they were asked for, so the other two are done when twin
    // is.
    ASSERT_TRUE(StepUntil([&] { return twin->IsDone(); }));
    EXPECT_EQ(broken->GetError(), "no");
    EXPECT_TRUE(lasting && !passing);
    // These are the two scenes named "map"; the failed load neither adds a scene nor clears one.
    ASSERT_EQ(Scenes::Current().Loaded().size(), 2u);
    EXPECT_EQ(GameObject::Create("new").GetScene(), Scenes::Current().Loaded()[0].get());

    clock->Advance(5);
    Step();
    // The five seconds that passed after the loads give a delta of 0.02 seconds, the length of one
    // physics step.
    EXPECT_EQ(Time::Delta(), 0.02f);
}

TEST_F(SceneTest, RuntimesAreApartAndQuitHooksRunBeforeTeardown) {
    Singleton<Probe>() = MakeProbe("here");
    std::vector<std::string> notes;
    {
        // Becomes the current runtime, with singletons and a journal of its own, until MakeCurrent
        // is called below.
        Runtime other({clock, 2, dataFolder.Path()});
        EXPECT_FALSE(Singleton<Probe>());
        const Ref<Probe> a = MakeProbe("a");
        // The notes are taken in the last hook to run, because the journal goes away with its
        // runtime. The action copies `a`, since locals are destroyed in reverse order and the
        // reference is gone before `other` is torn down.
        MakeProbe("b").once["destroy"] = [&, a] {
            notes = TakeNotes();
            notes.emplace_back(a ? "a there" : "a gone");
        };
        TakeNotes();
    }
    runtime.MakeCurrent();
    EXPECT_THAT(notes, ElementsAre("a quit", "b quit", "a disable", "a destroy", "b disable", "b destroy", "a there"));
    EXPECT_TRUE(Singleton<Probe>());
}

TEST(LogWatcherTest, FailsOnAnUnexpectedErrorAndOnAnExpectedOneThatNeverCame) {
    // Passes only if the block raises exactly one non-fatal failure that contains the given text.
    EXPECT_NONFATAL_FAILURE(
        {
            const LogWatcher watcher;
            Log::Error("the disk is on fire");
        },
        "unexpected error line: the disk is on fire");
    // A warning does not stand in for the expected error, even with the same text. That the error
    // never came is known only when the watcher is destroyed, so the watcher has to live inside
    // the block.
    EXPECT_NONFATAL_FAILURE(
        {
            LogWatcher watcher;
            watcher.ExpectError("a late reply");
            Log::Warning("a late reply");
        },
        "a late reply");
    LogWatcher watcher;
    // Makes the error below acceptable; the warning after it needs no such leave.
    watcher.AllowError("noise");
    Log::Error("some noise");
    Log::Warning("the disk is warm");
}

}  // namespace
}  // namespace Torvane::Testing
