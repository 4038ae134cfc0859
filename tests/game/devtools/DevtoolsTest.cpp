/*
 * Exercises the developer tools: the building grid on its own, a test component on a running
 * server, and the developer scenes in a launched game process. The scene tests open a scene by
 * name, feed keys to the process and then judge the log, the objects in the scene or the files
 * written to a temporary folder. Steps after each input give the scene time to react before
 * anything is checked.
 */
#include "engine/base/Files.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "game/Application.h"
#include "game/devtools/BuildingGrid.h"
#include "game/devtools/HiResScreenShots.h"
#include "game/devtools/MovementTrials.h"
#include "game/entity/vehicles/CarMovement.h"
#include "game/entity/vehicles/VehicleControllerCustom.h"
#include "game/network/world/NetworkedObject.h"
#include "game/network/world/WorldServer.h"
#include "game/presentation/rig/ClothingManager.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

using namespace BuildingGrid;
using Engine::Key;
namespace Files = Engine::Files;

TEST(BuildingGrid, BlocksNeedSupportWearDownAndSurviveTheirBytes) {
    Building building(2, 4);
    // Two levels of 4 by 4 cells with four sides each, one byte a side, after two leading bytes: 2
    // + 2 * 16 * 4 = 130.
    Bytes fresh(130);
    fresh[0] = 0xFF;
    fresh[1] = 0x01;
    EXPECT_EQ(building.Serialize(), fresh);

    // Cell and side stay the same, so the calls differ in level and block type alone. The wall on
    // level 1 is refused until the ladder stands below it, and level 2 is outside a building of
    // two levels.
    const auto place = [&](int level, BlockType type) {
        return building.PlaceBlock(level, 0, 1, Direction::East, type, BuildingGrid::MaterialType::Metal, 11);
    };
    EXPECT_FALSE(place(1, BlockType::Wall));
    EXPECT_FALSE(place(0, BlockType::Door));
    EXPECT_FALSE(place(2, BlockType::Ladder));
    EXPECT_TRUE(place(0, BlockType::Ladder));
    EXPECT_TRUE(place(1, BlockType::Wall));
    EXPECT_TRUE(building.DamageBlock(1, 0, 1, Direction::East, 2));
    // Level 1, cell 1, side 1: (1 * 16 + 1) * 4 + 1 bytes after the first two.
    EXPECT_EQ(building.Serialize()[2 + 4 * 17 + 1], 0b001'01'001);

    Building copy(2, 4);
    EXPECT_THROW(copy.Deserialize(ByteView(fresh).first(129)), std::invalid_argument);
    copy.Deserialize(building.Serialize());
    // DamageBlock tells whether the block still stands. The copy took over the worn state, so one
    // more point removes the wall and clears its byte.
    EXPECT_FALSE(copy.DamageBlock(1, 0, 1, Direction::East, 1));
    EXPECT_EQ(copy.Serialize()[2 + 4 * 17 + 1], 0);
}

using ServerTrialTest = MatchTest;

TEST_F(ServerTrialTest, TheArrowKeysMoveANetworkedObject) {
    StartServer({.peaceful = true});
    const auto object = Engine::Scenes::Current().FindAny<NetworkedObject>();
    ASSERT_TRUE(object);
    ServerWorld().GetGameObject().AddComponent<TestWorld>().currentObject = object;
    Step();
    const Vector3 start = object->GetTransform().Position();
    Server().Input().Press(Key::Up);
    StepSeconds(0.2);
    // One unit in 0.2 seconds, which is a speed of 5.
    EXPECT_NEAR(object->GetTransform().Position().z - start.z, 1, 0.1f);
}

class DeveloperSceneTest : public MatchTest {
protected:
    /// As `torvane --scene NAME` does.
    void Open(const std::string& name) {
        OpenSceneAfterStartup(name);
        ASSERT_TRUE(StepUntil([&] { return process.SceneName() == name; }));
        Step(5);
    }

    void Tap(Key key) {
        process.Input().Tap(key);
        Step(5);
    }

    // The scene must hold a T, since the result is dereferenced unchecked. Use() comes first
    // because Scenes::Current() depends on which process is in use.
    template <class T>
    T& Find() {
        process.Use();
        return *Engine::Scenes::Current().FindAny<T>();
    }

    // Must stay above process, whose initialiser already needs the path; members are initialised
    // in the order of their declaration.
    TempFolder folder;
    GameProcess& process = Launch({}, folder.Path());
};

class EverySceneTest : public DeveloperSceneTest, public testing::WithParamInterface<const char*> {};

TEST_P(EverySceneTest, RunsUnderInputWithoutAnError) {
    Open(GetParam());
    for (const Key key : {Key::W, Key::A, Key::LeftShift, Key::C, Key::F6, Key::MouseRight, Key::MouseLeft, Key::R,
                          Key::T, Key::X, Key::F8, Key::E, Key::J, Key::Q, Key::Space, Key::Up, Key::S, Key::D}) {
        process.Input().Press(key);
        process.Input().AddPointerMotion({20, 5});
        // The key's number shifts the touch, so the finger lands on a different spot for each key.
        process.Input().TouchAt(0, {900 + static_cast<float>(key), 300});
        Step(20);
        process.Input().Release(key);
    }
}

INSTANTIATE_TEST_SUITE_P(, EverySceneTest,
                         testing::Values("Figures", "Capture", "Probes", "Touch Look", "Day And Night",
                                         "Rigid Body Movement", "Creature Tasks", "Vehicles"));

TEST_F(DeveloperSceneTest, TheProbesReportAndAReplayEndsOnTheSameSpots) {
    Open("Probes");
    // The Russian lines say that the wall and the door were placed, that the block does not exist,
    // that the data takes 110 bytes and that the two sides match.
    for (const char* line :
         {"Стену установили: True", "Дверь установили: True", "(HP > 0): True", "блок существует: False", "110 байт",
          "совпадают: True", R"({"secret_key":"ZARV","match_stats":{"teamsInfo")"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }

    std::vector<Vector3> first, replayed;
    for (const auto& object : Engine::Scenes::Current().Active().Roots()) {
        // The bracket belongs to the prefix: it keeps "Replay RED (" out of the first list.
        if (object->Name().starts_with("Replay (")) first.push_back(object->GetTransform().Position());
        if (object->Name().starts_with("Replay RED (")) replayed.push_back(object->GetTransform().Position());
    }
    ASSERT_EQ(first.size(), 3u);
    // Without a difference between the spots, the comparison below could pass with objects that
    // never moved.
    EXPECT_NE(first.front(), first.back());
    EXPECT_EQ(first, replayed);

    const int truths = log.Count(" True");
    Tap(Key::J);
    Tap(Key::K);
    EXPECT_EQ(log.Count(" True"), truths + 2);
}

TEST_F(DeveloperSceneTest, BothSpareCarsDriveTurnAndReverse) {
    Open("Vehicles");
    const auto hold = [this](Key key, double seconds) {
        process.Input().Press(key);
        StepSeconds(seconds);
        process.Input().Release(key);
    };
    // Tab at the end of each round hands the keys to the other car. R comes before the reverse,
    // which would otherwise start from beyond z = 10.
    for (const Transform* car :
         {&Find<CarMovement>().GetTransform(), &Find<VehicleControllerCustom>().GetTransform()}) {
        SCOPED_TRACE(car->Name());
        hold(Key::W, 3);
        EXPECT_GT(car->Position().z, 10);
        hold(Key::D, 1);
        EXPECT_GT(car->Forward().x, 0.3f);
        EXPECT_GT(car->Up().y, 0.95f);
        Tap(Key::R);
        hold(Key::S, 2);
        EXPECT_LT(car->Position().z, -3);
        Tap(Key::Tab);
    }
}

TEST_F(DeveloperSceneTest, AGarmentIsBoundToTheBody) {
    Open("Figures");
    Tap(Key::E);
    EXPECT_TRUE(Find<ClothingManager>().IsNotNaked());
}

TEST_F(DeveloperSceneTest, CapturesAreUprightInEveryFormatAndOverwriteNothing) {
    Open("Capture");
    Engine::OpenWindow({"Test", 64, 64, true});
    // Takes number 3 in advance, so the fourth capture has to move on to 4.
    Files::Write(folder / "screenshots/screen_32x24_3.ppm", "earlier");
    auto& tool = Find<HiResScreenShots>();
    tool.captureWidth = 32;
    tool.captureHeight = 24;
    for (const auto& [name, format] : NamesOf(tool.format)) {
        tool.format = format;
        Tap(Key::K);
    }
    Tap(Key::G);
    // A path below a plain file cannot be created as a folder, so this capture must fail with an
    // error in the log.
    const std::string unwritable = folder / "screenshots/screen_32x24_3.ppm/below";
    tool.folder = unwritable;
    log.ExpectError(unwritable);
    Tap(Key::K);
    Stop(process);

    const auto read = [&](const char* name) {
        return Files::ReadBytes(folder / fmt::format("screenshots/screen_32x24_{}", name));
    };
    const Bytes raw = read("0.raw");
    ASSERT_EQ(raw.size(), 32u * 24 * 3);
    // Compares blue minus red in the first and last pixel. The sky is bluer, so the first row must
    // be the top one.
    EXPECT_GT(raw[2] - raw[0], raw.back() - raw[raw.size() - 3] + 10) << "the sky is at the top";
    for (const char* name : {"1.jpg", "2.png"}) {
        EXPECT_NEAR(Engine::Texture::Decode(read(name)).Pixels()[0], raw[0], 30) << name;
    }
    EXPECT_EQ(Engine::AsText(read("3.ppm")), "earlier");
    EXPECT_THAT(std::string(Engine::AsText(read("4.ppm"))), testing::StartsWith("P6\n32 24\n255\n"));
    EXPECT_THAT(Files::List(folder / "Assets/Icons"), testing::ElementsAre("Carbine.png", "Revolver.png"));
}

TEST_F(DeveloperSceneTest, AVideoLosesNoFrameAndAtMostEightAreUnwritten) {
    Open("Capture");
    Engine::OpenWindow({"Test", 64, 64, true});
    auto& tool = Find<HiResScreenShots>();
    tool.captureWidth = tool.captureHeight = 16;
    process.Input().Press(Key::V);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        if (frame < 8) continue;
        // In frame 8 file 0 must exist, while files 1 to 8 may still be waiting. Stopping the
        // process writes the rest, which makes 30.
        EXPECT_TRUE(Files::Exists(folder / fmt::format("screenshots/screen_16x16_{}.ppm", frame - 8)));
    }
    Stop(process);
    EXPECT_EQ(Files::List(folder / "screenshots").size(), 30u);
}

}  // namespace
}  // namespace Torvane::Testing
