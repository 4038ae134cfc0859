#include <bit>
#include <map>

#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/PathAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/geometry/TriangleSet.h"
#include "engine/platform/Registration.h"
#include "engine/scene/Registry.h"
#include "support/TestSupport.h"

namespace Torvane {
namespace {

using namespace Engine;

/// A baked map with all its streamed props in place, seen through the engine alone.
class MapTest : public Testing::EngineTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RegisterEngine(Registry::Current());
        Registry::Current().skipUnknownComponents = true;
        ContentLibrary& content = ContentLibrary::Current();
        content.Mount();
        const auto load = LoadScene(fmt::format("Scene {}", GetParam()));
        ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }));
        ASSERT_EQ(load->GetError(), "");

        const std::string folder = fmt::format("Maps/{}/", GetParam());
        const Json snapshot = content.Has(folder + "Snapshot") ? content.ReadJson(folder + "Snapshot") : Json();
        for (const Json& chunk : snapshot["chunks"].Items()) {
            for (const Json& prop : chunk["objects"].Items()) {
                Instantiate(Asset<Template>(folder + "Props/" + prop["name"].AsString()),
                            FromJson<Vector3>(prop["position"]), FromJson<Quaternion>(prop["rotation"]))
                    .GetTransform()
                    .SetLocalScale(FromJson<Vector3>(prop["scale"]));
            }
        }
    }

    static bool HasRoom(Vector3 center, float radius) {
        return std::ranges::all_of(Physics::OverlapSphere(center, radius),
                                   [](auto& collider) { return collider->IsTrigger(); });
    }
};

/// Where a mode puts something, and the radius that it needs free.
float RoomNeededBy(const GameObject& object) {
    const std::string& name = object.Name();
    if (name == "LDCarSpawner") return 1.2f;
    const bool isMarker =
        name == "Loot" || name.starts_with("Respawn") || name.ends_with("Spawner") || name.starts_with("Plant Zone");
    return isMarker ? .35f : 0;
}

/// The places where a mode puts something, in an order that does not depend on how the map was loaded.
std::vector<Vector3> SortedMarkers() {
    std::vector<Vector3> markers;
    for (const auto& object : Scenes::Current().Active().Roots()) {
        if (RoomNeededBy(*object) > 0) markers.push_back(object->GetTransform().Position());
    }
    std::ranges::sort(markers,
                      [](Vector3 a, Vector3 b) { return std::tuple(a.x, a.z, a.y) < std::tuple(b.x, b.z, b.y); });
    return markers;
}

/// A hash of the bits of positions, in the order added.
struct PositionHash {
    void Add(Vector3 position) {
        for (const float axis : {position.x, position.y, position.z}) {
            value = (value ^ std::bit_cast<std::uint32_t>(axis)) * 1099511628211u;
        }
    }

    std::string Text() const { return fmt::format("0x{:016x}", value); }

    std::uint64_t value = 14695981039346656037u;
};

TEST_P(MapTest, WhatSpawnsHasGroundRoomAndAWayToEverythingElse) {
    const Asset<NavMesh> mesh = NavigationWorld::Current().Mesh();
    ASSERT_TRUE(mesh);
    std::map<NavMesh::Islands, std::vector<std::string>> islands;
    for (const auto& object : Scenes::Current().Active().Roots()) {
        const float radius = RoomNeededBy(*object);
        if (radius == 0) continue;
        const Vector3 place = object->GetTransform().Position();
        const std::string what = fmt::format("{} at {:.1f},{:.1f},{:.1f}", object->Name(), place.x, place.y, place.z);
        const auto ground = Physics::RaycastScenery(place, kDown, 2);
        EXPECT_TRUE(ground) << what;
        if (!ground) continue;
        EXPECT_TRUE(HasRoom(ground->point + kUp * (radius + .3f), radius)) << what;
        const NavMesh::Place nearest = mesh->Nearest(ground->point).value();
        EXPECT_LT(Distance(nearest.point, ground->point), 1.5f) << what;
        islands[nearest.island].push_back(what);
    }
    ASSERT_FALSE(islands.empty());
    islands.erase(std::ranges::max_element(islands, {}, [](auto& island) { return island.second.size(); }));
    for (const auto& [island, markers] : islands) ADD_FAILURE() << "cut off: " << testing::PrintToString(markers);
}

/// Where a walker ended, where it was on average, and how many of its moves ended on the ground.
struct Walked {
    Vector3 end{};
    Vector3 mean{};
    int grounded = 0;
};

/// What characters did on each map when this table was written: any change to how they move shows here first, as
/// every move depends on the one before. After a change to a map's scenery, print the table again.
const std::map<std::string, std::vector<Walked>> kWalked{
    {"Hangar",
     {
         {{-27.6969f, 0.0200f, 10.9077f}, {-28.2719f, 0.3110f, 10.6087f}, 417},
         {{-16.2009f, 0.7787f, 33.8405f}, {-17.3757f, 0.2577f, 34.9562f}, 429},
         {{-13.3684f, 1.3136f, 31.2530f}, {-13.1840f, 0.2816f, 34.6174f}, 416},
         {{-15.4268f, 1.1852f, 34.7886f}, {-14.6212f, 0.3093f, 34.6255f}, 403},
         {{-12.9162f, 0.3937f, 40.4971f}, {-12.5385f, 0.3265f, 38.9214f}, 390},
         {{-5.7163f, 0.0200f, 38.8968f}, {-7.9033f, 0.3275f, 37.5047f}, 387},
         {{32.6573f, 0.0200f, 9.6872f}, {32.1498f, 0.3874f, 10.0782f}, 366},
         {{32.4356f, 0.0200f, 6.4619f}, {32.9444f, 0.3874f, 8.1494f}, 366},
     }},
    {"BR Island",
     {
         {{-329.1971f, 11.5440f, -89.0920f}, {-329.7721f, 11.7744f, -89.3911f}, 440},
         {{-178.2042f, 38.2010f, 220.8244f}, {-179.2014f, 37.6795f, 221.9524f}, 431},
         {{-64.7153f, 16.0422f, 22.4862f}, {-63.4582f, 15.0165f, 24.8559f}, 418},
         {{13.4321f, 15.9454f, -6.9239f}, {14.0772f, 15.0688f, -6.9862f}, 405},
         {{62.9103f, 15.1074f, 29.0747f}, {63.2920f, 15.1082f, 27.6629f}, 391},
         {{166.8839f, 2.3814f, -374.6644f}, {164.6967f, 2.6882f, -375.8348f}, 389},
         {{371.3202f, 11.7976f, 71.5078f}, {370.8115f, 12.1045f, 71.9053f}, 389},
         {{369.0485f, 11.7976f, 68.4949f}, {369.7552f, 12.1045f, 70.6789f}, 389},
     }},
    {"Wilderness",
     {
         {{-328.0161f, 20.7765f, 91.6239f}, {-328.5912f, 20.9475f, 91.3248f}, 435},
         {{-176.2550f, 11.6796f, -274.6984f}, {-177.4296f, 11.2426f, -273.5839f}, 441},
         {{-109.4876f, 16.3973f, -263.9329f}, {-108.4467f, 15.3647f, -261.8112f}, 418},
         {{79.8365f, 11.0792f, 267.0031f}, {80.4815f, 10.2134f, 266.9410f}, 402},
         {{127.4823f, 10.6085f, -21.4508f}, {127.8178f, 10.5446f, -23.0284f}, 392},
         {{194.7006f, 13.1917f, -168.4853f}, {192.5134f, 13.6571f, -169.8779f}, 378},
         {{323.7103f, 32.5806f, -2.3866f}, {323.2021f, 32.9013f, -1.9955f}, 381},
         {{323.4872f, 32.8870f, -5.6119f}, {323.9969f, 32.9978f, -3.9244f}, 361},
     }},
    {"Moor",
     {
         {{-71.1973f, 0.0925f, 2.9077f}, {-71.7720f, 0.3229f, 2.6087f}, 440},
         {{-7.6528f, -0.1798f, 78.8395f}, {-8.7832f, -0.7000f, 80.0794f}, 428},
         {{-0.2960f, 1.2636f, -4.8388f}, {0.7800f, 0.2324f, -2.4802f}, 415},
         {{4.5384f, 1.1352f, 1.5302f}, {5.1835f, 0.2593f, 1.4679f}, 403},
         {{53.4792f, 2.5732f, 50.0403f}, {53.8597f, 1.9794f, 48.3453f}, 398},
         {{71.4998f, 3.6700f, -5.9544f}, {69.2075f, 3.9771f, -7.6431f}, 389},
         {{79.0393f, 7.0542f, -61.9113f}, {78.5298f, 7.3577f, -61.5520f}, 385},
         {{79.8096f, 7.0663f, -63.9345f}, {79.7210f, 7.3717f, -62.7576f}, 387},
     }},
    {"Bhop Base",
     {
         {{81.0548f, 0.0200f, -58.4850f}, {80.5876f, 0.2510f, -58.7405f}, 438},
         {{82.1261f, 0.7787f, -63.5148f}, {81.4012f, 0.2580f, -62.1364f}, 428},
         {{78.9001f, -4.1864f, -67.7605f}, {79.9956f, -3.9850f, -64.8823f}, 420},
         {{77.2848f, 1.1852f, -60.1973f}, {78.0903f, 0.3093f, -60.2455f}, 403},
         {{82.1473f, 0.3937f, -56.7272f}, {82.4453f, 0.3265f, -58.4309f}, 390},
         {{86.6241f, -5.4800f, -59.9445f}, {82.8336f, -1.7111f, -61.4125f}, 391},
         {{80.1550f, 0.0200f, -60.3016f}, {79.6504f, 0.3275f, -59.7708f}, 387},
         {{82.7976f, 0.0200f, -63.2519f}, {82.6648f, 0.3294f, -61.8341f}, 387},
     }},
    {"Bhop Base 2",
     {
         {{1.0603f, 0.0200f, 1.5287f}, {0.5918f, 0.2510f, 1.2574f}, 438},
         {{2.0013f, 0.7787f, -3.0529f}, {1.4634f, 0.2580f, -2.0505f}, 428},
         {{-1.9641f, -68.6864f, -8.1661f}, {-0.4984f, -14.2175f, -4.2361f}, 276},
         {{-2.7129f, 1.1852f, -0.1997f}, {-1.9084f, 0.3093f, -0.2470f}, 403},
         {{2.2411f, 0.3937f, 3.2020f}, {2.4660f, 0.3265f, 1.5492f}, 390},
         {{6.2068f, -9.9957f, -2.7638f}, {1.9177f, -0.1706f, -2.2245f}, 372},
         {{0.1615f, 0.0200f, -0.2883f}, {-0.3500f, 0.3275f, 0.2317f}, 387},
         {{2.5505f, 0.0200f, -3.7482f}, {2.7997f, 0.3237f, -1.8629f}, 387},
     }},
};

/// The same walks move by move, as a hash of the positions' bits: a change that ought to leave every move as it was,
/// such as a faster search or test, must not move a walker by a single bit.
const std::map<std::string, std::uint64_t> kWalkedBits{
    {"Hangar", 0x146db0ff22011148}, {"BR Island", 0xa0b9e02260bda52c}, {"Wilderness", 0xf85a8f2dac575455},
    {"Moor", 0x2fbcc4d753984100},   {"Bhop Base", 0x7c49ac7c52f92a64}, {"Bhop Base 2", 0x2ba0f2a3bed30df8},
};

TEST_P(MapTest, CharactersWalkAsTheyAlwaysHave) {
    const std::vector<Vector3> starts = SortedMarkers();
    ASSERT_FALSE(starts.empty());

    // Eight walkers from markers across the map, two of them side by side, so that they also meet each other.
    constexpr int kWalkers = 8;
    constexpr int kMoves = 600;
    constexpr float kStep = 0.02f;
    std::vector<Ref<CharacterController>> walkers;
    std::vector<Vector3> velocities(kWalkers);
    std::vector<Walked> walked(kWalkers);
    for (int walker = 0; walker < kWalkers; ++walker) {
        GameObject& object = Spawn(R"({"name": "Walker", "layer": "Player",
            "CharacterController": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}})");
        const std::size_t marker = std::min<std::size_t>(walker, kWalkers - 2) * (starts.size() - 1) / (kWalkers - 2);
        object.GetTransform().SetPosition(starts[marker] + kUp * 0.1f + kRight * (walker == kWalkers - 1 ? 0.8f : 0));
        walkers.push_back(object.GetComponent<CharacterController>());
    }
    PositionHash hash;
    for (int move = 0; move < kMoves; ++move) {
        for (int walker = 0; walker < kWalkers; ++walker) {
            CharacterController& controller = *walkers[walker];
            const int turns = move / 30;  // A new heading every 30 moves.
            const float yaw = static_cast<float>(walker * 71 + turns * 137) * kDegToRad;
            const float speed = static_cast<float>(2 + walker % 3 * 3);
            Vector3& velocity = velocities[walker];
            velocity.x = std::sin(yaw) * speed;
            velocity.z = std::cos(yaw) * speed;
            if (controller.IsGrounded()) {
                velocity.y = (move + walker * 13) % 151 == 0 ? 5.0f : -1.0f;
            } else {
                velocity.y = std::max(velocity.y - 9.81f * kStep, -30.0f);
            }
            controller.Move(velocity * kStep);
            const Vector3 position = controller.GetTransform().Position();
            walked[walker].mean += position / static_cast<float>(kMoves);
            walked[walker].end = position;
            if (controller.IsGrounded()) ++walked[walker].grounded;
            hash.Add(position);
        }
    }

    std::string table;
    for (const Walked& each : walked) {
        table += fmt::format("        {{{{{:.4f}f, {:.4f}f, {:.4f}f}}, {{{:.4f}f, {:.4f}f, {:.4f}f}}, {}}},\n",
                             each.end.x, each.end.y, each.end.z, each.mean.x, each.mean.y, each.mean.z, each.grounded);
    }
    const auto expected = kWalked.find(GetParam());
    ASSERT_NE(expected, kWalked.end()) << "{\"" << GetParam() << "\", {\n" << table << "    }},";
    ASSERT_EQ(expected->second.size(), walked.size());
    for (int walker = 0; walker < kWalkers; ++walker) {
        SCOPED_TRACE(walker);
        EXPECT_TRUE(Testing::Near(walked[walker].end, expected->second[walker].end, 2e-3f));
        EXPECT_TRUE(Testing::Near(walked[walker].mean, expected->second[walker].mean, 2e-3f));
        EXPECT_EQ(walked[walker].grounded, expected->second[walker].grounded);
    }
    EXPECT_EQ(hash.Text(), fmt::format("0x{:016x}", kWalkedBits.at(GetParam())))
        << fmt::format("{{\"{}\", {}}},", GetParam(), hash.Text());
}

/// Where a crowd of walkers pressed together went on each map, as a hash of every move's bits.
const std::map<std::string, std::uint64_t> kCrowdWalked{
    {"Hangar", 0xb4b0158b02892956}, {"BR Island", 0xcbde6d9e7fd1c0c7}, {"Wilderness", 0x3d78d411751363d6},
    {"Moor", 0xb96f9eefe292055d},   {"Bhop Base", 0x6186eee20a279347}, {"Bhop Base 2", 0x9258fd0817b6163b},
};

TEST_P(MapTest, CrowdsJostleAsTheyAlwaysHave) {
    const std::vector<Vector3> starts = SortedMarkers();
    ASSERT_FALSE(starts.empty());

    // Sixteen walkers a little more than a body apart at one marker, each on a heading of its own that turns every
    // fifty moves, so that they run into one another, push past and now and then jump onto one another.
    constexpr int kSide = 4;
    constexpr float kSpacing = 0.8f;
    std::vector<Ref<CharacterController>> walkers;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            GameObject& object = Spawn(R"({"name": "Walker", "layer": "Player",
                "CharacterController": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}})");
            const Vector3 offset((static_cast<float>(column) - 1.5f) * kSpacing, 0.1f,
                                 (static_cast<float>(row) - 1.5f) * kSpacing);
            object.GetTransform().SetPosition(starts.front() + offset);
            walkers.push_back(object.GetComponent<CharacterController>());
        }
    }
    PositionHash hash;
    std::vector<float> rise(walkers.size(), -0.02f);
    for (int move = 0; move < 300; ++move) {
        for (std::size_t index = 0; index < walkers.size(); ++index) {
            CharacterController& walker = *walkers[index];
            const std::size_t turn = index * 97 + static_cast<std::size_t>(move / 50) * 151;
            const float yaw = static_cast<float>(turn) * kDegToRad;
            if (walker.IsGrounded())
                rise[index] = (move + static_cast<int>(index) * 7) % 90 == 0 ? 0.1f : -0.02f;
            else
                rise[index] = std::max(rise[index] - 0.004f, -0.6f);
            walker.Move({std::sin(yaw) * 0.12f, rise[index], std::cos(yaw) * 0.12f});
            const Vector3 position = walker.GetTransform().Position();
            hash.Add(position);
        }
    }
    EXPECT_EQ(hash.Text(), fmt::format("0x{:016x}", kCrowdWalked.at(GetParam())))
        << fmt::format("{{\"{}\", {}}},", GetParam(), hash.Text());
}

/// The bits of a hit, and what it hit.
std::string Bits(const std::optional<RaycastHit>& hit) {
    if (!hit) return "miss";
    const auto bits = [](Vector3 v) {
        return fmt::format("{:08x} {:08x} {:08x}", std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                           std::bit_cast<std::uint32_t>(v.z));
    };
    return fmt::format("{} {} {} {:08x}", hit->collider->Name(), bits(hit->point), bits(hit->normal),
                       std::bit_cast<std::uint32_t>(hit->distance));
}

// A figure's eye probes for a wall in front of it as it runs about and turns, over and over in one place: the rays that
// keep the walls around it find what rays that search the whole world find, to the bit.
TEST_P(MapTest, ProbesThatKeepTheWallsNearFindWhatOthersFind) {
    const std::vector<Vector3> markers = SortedMarkers();
    ASSERT_FALSE(markers.empty());
    Geometry::NearbyTriangles nearby;
    int hits = 0;
    for (std::size_t index = 0; index < markers.size(); index += std::max<std::size_t>(1, markers.size() / 12)) {
        Vector3 eye = markers[index] + kUp * 1.6f;
        float yaw = static_cast<float>(index);
        for (int probe = 0; probe < 150; ++probe) {
            // Runs on, turns in bursts, now and then looks up or down, and holds a longer item for a while.
            yaw += probe % 40 < 10 ? 0.35f : 0.02f;
            const float pitch = 0.4f * std::sin(0.1f * static_cast<float>(probe));
            const Vector3 forward{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
            eye += Vector3(forward.x, 0, forward.z) * 0.3f;
            const float length = probe % 60 < 45 ? 1.2f : 6;
            const auto expected = Physics::Raycast(eye, forward, length);
            hits += expected.has_value();
            ASSERT_EQ(Bits(Physics::Raycast(eye, forward, length, kAllLayers, &nearby)), Bits(expected))
                << index << " at probe " << probe;
        }
    }
    EXPECT_GT(hits, 20) << hits;
}

/// Where path agents were on each map, frame by frame, when this table was written, as a hash of their positions' bits:
/// any change to where they walk, fall or stand shows here. After a change to a map's scenery or navigation mesh,
/// print the table again.
const std::map<std::string, std::uint64_t> kAgentsWalked{
    {"Hangar", 0xd88dcdaa411efb30}, {"BR Island", 0xf5e4a0882a1fd886}, {"Wilderness", 0xdd0445b59717ac1b},
    {"Moor", 0x8e820c5c0966356c},   {"Bhop Base", 0x632c60b650c9f35b}, {"Bhop Base 2", 0x748b52131084229b},
};

TEST_P(MapTest, AgentsWalkAsTheyAlwaysHave) {
    const std::vector<Vector3> markers = SortedMarkers();
    ASSERT_FALSE(markers.empty());

    // Eight agents dropped a little above markers across the map, two of them side by side and sent the same way so
    // that they give way to each other, with new destinations every few seconds.
    constexpr int kAgents = 8;
    const auto marker = [&](int index) { return markers[index * (markers.size() - 1) / (kAgents - 1)]; };
    std::vector<Ref<PathAgent>> agents;
    for (int index = 0; index < kAgents; ++index) {
        GameObject& object = Spawn(R"({"name": "Agent", "layer": "Player"})");
        object.GetTransform().SetPosition(marker(std::min(index, kAgents - 2)) + kUp * 0.3f +
                                          kRight * (index == kAgents - 1 ? 0.8f : 0));
        agents.push_back(object.AddComponent<PathAgent>());
        agents.back()->maxSpeed = static_cast<float>(3 + index % 3);
    }
    PositionHash hash;
    for (int leg = 0; leg < 4; ++leg) {
        for (int index = 0; index < kAgents; ++index) {
            agents[index]->SetDestination(marker((std::min(index, kAgents - 2) + 3 + leg * 2) % kAgents));
        }
        for (int frame = 0; frame < 300; ++frame) {
            Step();
            for (const auto& agent : agents) hash.Add(agent->GetTransform().Position());
        }
    }

    const auto expected = kAgentsWalked.find(GetParam());
    ASSERT_NE(expected, kAgentsWalked.end()) << fmt::format("{{\"{}\", {}}},", GetParam(), hash.Text());
    EXPECT_EQ(hash.Text(), fmt::format("0x{:016x}", expected->second));
}

INSTANTIATE_TEST_SUITE_P(All, MapTest,
                         testing::Values("Hangar", "BR Island", "Wilderness", "Moor", "Bhop Base", "Bhop Base 2"));

}  // namespace
}  // namespace Torvane
