#include <bit>

#include "PhysicsTest.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/NearbyScenery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Testing {
namespace {

using Queries = PhysicsTest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr std::string_view kFigure = R"({"name": "Figure", "position": [0, 0, 10], "children": [
    {"name": "Capsule", "CharacterController": {"center": [0, 1, 0]}},
    {"name": "Rig", "ColliderGroup": {}, "children": [
        {"name": "Head", "position": [0, 1.7, 0], "SphereCollider": {"radius": 0.15, "isTrigger": true}}]}]})";

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->Name());
    return names;
}

/// RaycastNearest hands over the hits of RaycastAll, to the bit, however many the visitor takes and however far its
/// first search reaches.
void ExpectNearestAsFromTheWholeRay(Vector3 origin, Vector3 direction, float length, LayerMask mask) {
    SCOPED_TRACE(testing::Message() << origin.z << " " << direction.z << " " << length);
    const std::vector<RaycastHit> whole = Physics::RaycastAll(origin, direction, length, mask);
    for (std::size_t taken = 0; taken <= whole.size() + 1; ++taken) {
        std::vector<RaycastHit> nearest;
        const float firstReach = taken % 2 == 0 ? 16.0f : 3.0f;
        Physics::RaycastNearest(origin, direction, length, mask, firstReach, [&](const RaycastHit& hit) {
            nearest.push_back(hit);
            return nearest.size() < taken;
        });
        ASSERT_EQ(nearest.size(), std::min(std::max<std::size_t>(taken, 1), whole.size()));
        for (std::size_t i = 0; i < nearest.size(); ++i) {
            EXPECT_EQ(nearest[i].collider, whole[i].collider) << i;
            EXPECT_EQ(nearest[i].distance, whole[i].distance) << i;
            EXPECT_EQ(nearest[i].point, whole[i].point) << i;
            EXPECT_EQ(nearest[i].normal, whole[i].normal) << i;
        }
    }
}

std::string FirstHit(Vector3 origin, Vector3 direction, LayerMask mask = kAllLayers) {
    const auto hit = Physics::Raycast(origin, direction, INFINITY, mask);
    return hit ? hit->collider->Name() : "";
}

TEST_F(Queries, RaysFindTheSurfaceOfEveryFormAndSkipOneThatHoldsTheirOrigin) {
    const struct {
        std::string_view node;
        float distance;
        Vector3 normal{};
    } cases[] = {
        {R"({"scale": [1, 1, 4], "BoxCollider": {}})", 8, kBack},
        {R"({"position": [0.2, 0, 0], "rotation": [0, 45, 0], "BoxCollider": {}})", 9.4929f, {-0.7071f, 0, -0.7071f}},
        {R"({"scale": 2, "SphereCollider": {"center": [0, 0, 0.25]}})", 9.5f, kBack},
        {R"({"CapsuleCollider": {"height": 4}})", 9.5f, kBack},
        {R"({"CapsuleCollider": {"height": 4, "direction": 2}})", 8, kBack},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.node);
        GameObject& object = Spawn(each.node);
        const auto hit = Physics::Raycast({0, 0, -10}, kForward * 3.0f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, each.distance, 1e-3f);
        EXPECT_TRUE(Near(hit->normal, each.normal, 1e-3f));
        EXPECT_FALSE(Physics::Raycast({0, 0, -10}, kForward, each.distance - 0.01f));
        EXPECT_FALSE(Physics::Raycast(kZero, kForward));
        object.SetActive(false);
    }
    build = Build::Triangles;
    Block(kZero, {1, 1, -4});
    EXPECT_TRUE(Near(Physics::Linecast({0.1f, 0, -10}, kZero)->normal, kBack));
    EXPECT_FALSE(Physics::Raycast(kZero, kForward));
}

TEST_F(Queries, SeeWhatWasMovedOrRelayeredEarlierInTheFrame) {
    GameObject& parent = Spawn(R"({"children": [{"name": "Door", "position": [0, 0, 5], "BoxCollider": {}}]})");
    EXPECT_EQ(FirstHit(kZero, kForward), "Door");
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_EQ(FirstHit(kZero, kForward), "");
    EXPECT_EQ(FirstHit(kZero, kRight), "Door");

    parent.SetLayerRecursively(3);
    EXPECT_EQ(FirstHit(kZero, kRight, LayerMask::Of(3)), "Door");
    EXPECT_EQ(FirstHit(kZero, kRight, ~LayerMask::Of(3)), "");

    // Triggers are kept apart from what bars the way, and move across when they change.
    auto& door = *parent.Find("Door")->GetComponent<BoxCollider>();
    door.SetTrigger(true);
    EXPECT_EQ(FirstHit(kZero, kRight), "Door");
    EXPECT_FALSE(Physics::RaycastScenery(kZero, kRight, INFINITY, kAllLayers));
    door.SetTrigger(false);
    EXPECT_TRUE(Physics::RaycastScenery(kZero, kRight, INFINITY, kAllLayers));
    Destroy(parent);
    Step();
    EXPECT_EQ(FirstHit(kZero, kRight), "");
}

TEST_F(Queries, SceneryChangesTellWhereSolidsWithoutABodyCameWentOrMoved) {
    std::uint64_t mark = 0;
    const auto changes = [&] {
        std::vector<std::pair<Vector3, int>> centers;
        const std::span<const Physics::SceneryChange> since = Physics::SceneryChangesSince(mark).value();
        for (const auto& [bounds, layer] : since) centers.emplace_back(bounds.Center(), layer);
        return centers;
    };
    GameObject& floor = Block({0, -0.5f, 0}, {4, 1, 4});
    Spawn(R"({"position": [9, 0, 0], "BoxCollider": {}, "Rigidbody": {}})");
    Spawn(R"({"position": [0, 0, 9], "BoxCollider": {"isTrigger": true}})");
    Spawn(kFigure);
    EXPECT_THAT(changes(), ElementsAre(Pair(Vector3{0, -0.5f, 0}, 0)));
    Step();  // The body falls.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    EXPECT_THAT(changes(), IsEmpty());

    floor.GetTransform().SetPosition({5, -0.5f, 0});
    EXPECT_THAT(changes(), ElementsAre(Pair(Vector3{0, -0.5f, 0}, 0), Pair(Vector3{5, -0.5f, 0}, 0)));
    floor.SetLayer(3);
    EXPECT_THAT(changes(), ElementsAre(Pair(Vector3{5, -0.5f, 0}, 0), Pair(Vector3{5, -0.5f, 0}, 3)));
    Destroy(floor);
    Step();
    EXPECT_THAT(changes(), ElementsAre(Pair(Vector3{5, -0.5f, 0}, 3)));

    // One who looked away for too long is told that anything may have changed, and is then up to date.
    GameObject& door = Block({0, 1, 0}, {1, 2, 0.1f});
    for (int swing = 0; swing < 3000; ++swing) {
        door.GetTransform().SetEulerAngles({0, static_cast<float>(swing % 90), 0});
        Physics::RaycastScenery(kZero, kUp, 1);
    }
    EXPECT_FALSE(Physics::SceneryChangesSince(mark));
    EXPECT_THAT(changes(), IsEmpty());
}

TEST_F(Queries, AFigureIsPosedOnlyForThoseThatComeNearIt) {
    GameObject& figure = Spawn(kFigure);
    int poses = 0;
    figure.GetComponentInChildren<ColliderGroup>()->beforeQuery.Subscribe(figure, [&] {
        ++poses;
        figure.FindDeep("Head")->GetTransform().SetLocalPosition({1, 1, 0});
    });
    EXPECT_EQ(FirstHit({5, 1, 0}, kForward), "");
    EXPECT_EQ(FirstHit({1, 1, 0}, kForward, LayerMask::Of(3)), "");
    EXPECT_EQ(poses, 0);
    EXPECT_EQ(FirstHit({1, 1, 0}, kForward), "Head");

    figure.GetTransform().SetPosition({50, 0, 10});
    EXPECT_EQ(FirstHit({51, 1, 0}, kForward), "Head");

    // A ragdoll's parts go wherever they like.
    const Ref<GameObject> head = figure.FindDeep("Head");
    head->GetComponent<Collider>()->SetTrigger(false);
    head->GetTransform().SetPosition({-20, 0, 5});
    EXPECT_EQ(FirstHit({-20, 0, 0}, kForward), "Head");
}

// Hit boxes are found on whatever layer they are on now, however often they move between layers or come and go, and
// also once doomed, when their moves go unheard until they are gone.
TEST_F(Queries, HitBoxesAreFoundOnTheLayerThatTheyAreOnNow) {
    GameObject& figure = Spawn(kFigure);
    GameObject& head = *figure.FindDeep("Head");
    const auto found = [](int layer) { return FirstHit({0, 1.7f, 0}, kForward, LayerMask::Of(layer)); };
    EXPECT_EQ(found(3), "");
    head.SetLayer(3);
    EXPECT_EQ(found(3), "Head");
    head.SetLayer(5);
    EXPECT_EQ(found(3), "");
    EXPECT_EQ(found(5), "Head");
    head.SetActive(false);
    EXPECT_EQ(found(5), "");
    head.SetActive(true);
    EXPECT_EQ(found(5), "Head");

    Destroy(head);
    head.SetLayer(6);
    EXPECT_EQ(found(6), "Head");
    EXPECT_EQ(found(5), "");
    Step();
    EXPECT_EQ(found(6), "");

    // The doomed one took away what it was counted under, not its last layer.
    GameObject& other = Spawn(kFigure);
    other.FindDeep("Head")->SetLayer(6);
    EXPECT_EQ(found(6), "Head");
    Destroy(other);
    Step();
    EXPECT_EQ(found(6), "");
}

// What is moved out of a doomed parent lives on, and is found on the layer that it was moved to while it was doomed:
// a hit box and a solid block alike.
TEST_F(Queries, WhatIsSavedFromADoomedParentIsFoundOnTheLayerThatItMovedToMeanwhile) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& figure = Spawn(kFigure);
    GameObject& block = Block({3, 0, 20}, kOne);
    figure.SetParent(holder);
    block.SetParent(holder);
    Step();
    const auto found = [](Vector3 origin, int layer) { return FirstHit(origin, kForward, LayerMask::Of(layer)); };

    Destroy(holder);
    figure.FindDeep("Head")->SetLayer(6);
    block.SetLayer(6);
    figure.SetParent(nullptr);
    block.SetParent(nullptr);
    Step();
    EXPECT_EQ(found({0, 1.7f, 0}, 6), "Head");
    EXPECT_EQ(found({3, 0, 0}, 6), "Block");
    EXPECT_EQ(found({0, 1.7f, 0}, 0), "Capsule");
    EXPECT_EQ(found({3, 0, 0}, 0), "");
}

// What a figure's listener does before the query, the query sees: a door that it swings into the way, and whatever
// its own search in between found does not stand in for the outer one's finds.
TEST_F(Queries, AQuerySeesWhatAListenerMovedOrSearchedBeforeIt) {
    GameObject& figure = Spawn(kFigure);
    GameObject& door = Block({0, 1.7f, 30}, {2, 2, 0.2f});
    Block({40, 1.7f, 0}, {2, 2, 0.2f});
    enum class Listener { Still, MovesDoor, Searches } listener = Listener::Still;
    figure.GetComponentInChildren<ColliderGroup>()->beforeQuery.Subscribe(figure, [&] {
        if (listener == Listener::MovesDoor) door.GetTransform().SetPosition({0, 1.7f, 5});
        if (listener == Listener::Searches) {
            EXPECT_EQ(FirstHit({40, 1.7f, -5}, kForward), "Block");
        }
    });
    EXPECT_THAT(Names(Physics::RaycastAll({0, 1.7f, 0}, kForward)), ElementsAre("Head", "Block"));
    listener = Listener::MovesDoor;
    EXPECT_THAT(Names(Physics::RaycastAll({0, 1.7f, 0}, kForward)), ElementsAre("Block", "Head"));
    listener = Listener::Searches;
    door.GetTransform().SetPosition({0, 1.7f, 30});
    EXPECT_THAT(Names(Physics::RaycastAll({0, 1.7f, 0}, kForward)), ElementsAre("Head", "Block"));
    EXPECT_EQ(&Physics::RaycastAll({0, 1.7f, 0}, kForward).back().GetGameObject(), &door);
}

TEST_F(Queries, RaysPreferHitBoxesToTheCapsuleButOverlapsReportBoth) {
    Spawn(kFigure);
    Block({0, 0, 20}, {9, 9, 1});
    EXPECT_EQ(FirstHit({0, 1.7f, 0}, kForward), "Head");
    EXPECT_EQ(FirstHit({0, 1, 0}, kForward), "Capsule");
    EXPECT_THAT(Names(Physics::RaycastAll({0, 1.7f, 0}, kForward)), ElementsAre("Head", "Block"));
    EXPECT_THAT(Names(Physics::SphereCastAll({0, 2.2f, 0}, 0.5f, kForward, 30)), ElementsAre("Head", "Block"));
    EXPECT_EQ(Physics::RaycastScenery({0, 1.7f, 0}, kForward, 30)->collider->Name(), "Block");

    EXPECT_EQ(Physics::OverlapSphere({0, 1.7f, 9}, 1).size(), 2u);
    EXPECT_FALSE(Physics::CheckSphere({0, 1.7f, 8}, 1));
}

TEST_F(Queries, NearestHitsComeAsFromTheWholeRayHoweverFewAreTaken) {
    // Pairs of blocks that share a face tie; figures stand near and far, one with its hit box far behind its capsule.
    for (int i = 0; i < 40; ++i) {
        const float z = 3.0f + 2.5f * static_cast<float>(i);
        Block({0.3f * static_cast<float>(i % 3), 0, z}, {2, 2, 0.5f});
        if (i % 4 == 0) Block({-0.2f, 0.1f, z}, {1, 1, 0.5f});
        if (i % 5 == 0) Block({0, 0, z + 1}, {3, 3, 0.2f}).SetLayerRecursively(3);
        if (i % 7 == 0) Block({0, 0, z + 0.7f}, {3, 3, 0.3f}).GetComponent<Collider>()->SetTrigger(true);
    }
    for (const float z : {6.0f, 20.0f, 58.0f}) Spawn(kFigure).GetTransform().SetPosition({0, -1, z});
    Spawn(kFigure).GetTransform().SetPosition({0, -1.7f, 15});  // The ray runs through its capsule above its head.
    // The group brings its hit box along from far beyond what was searched; without one, nothing does.
    GameObject& stray = Spawn(kFigure);
    stray.GetTransform().SetPosition({0, -1, 3});
    stray.FindDeep("Head")->GetTransform().SetLocalPosition({0, 1, 40});
    Spawn(R"({"position": [0, -1, 8], "children": [{"name": "Capsule", "CharacterController": {"center": [0, 1, 0]}},
        {"name": "Head", "position": [0, 1, 40], "SphereCollider": {"radius": 0.15, "isTrigger": true}}]})");
    build = Build::Triangles;
    Block({0, 0, 130}, {4, 4, 1});

    struct Ray {
        Vector3 origin;
        Vector3 direction;
        float length;
        LayerMask mask;
    };
    std::vector<Ray> rays{
        {{0.1f, 0.05f, 200}, kBack, INFINITY, kAllLayers},
        {{0, 0, -10}, {0.01f, 0, 1}, 15, kAllLayers},
        {{0, 0, 0}, kUp, INFINITY, kAllLayers},
    };
    // From starts a little apart, the edges of the first searches fall in front of, within and behind each collider.
    for (float start = -12; start < -8; start += 0.125f) {
        rays.push_back({{0, 0, start}, kForward, INFINITY, kAllLayers});
        rays.push_back({{0, 0, start}, kForward * 5.0f, 90, ~LayerMask::Of(3)});
    }
    for (const Ray& ray : rays) ExpectNearestAsFromTheWholeRay(ray.origin, ray.direction, ray.length, ray.mask);
}

TEST_F(Queries, NearestHitsOfFiguresEnteredFurtherOnComeInTheirPlace) {
    // Each figure's group begins just before its hit box, and a capsule sticks out in front of the group; behind one
    // hit box, within a unit, stands a block.
    const auto figure = [&](float z, bool capsule) {
        const std::string rig = R"({"name": "Rig", "ColliderGroup": {"center": [0, 1.7, 0.4], "radius": 0.6},
            "children": [{"name": "Head", "position": [0, 1.7, 0], "SphereCollider": {"radius": 0.15, "isTrigger": true}}]})";
        const std::string body =
            capsule ? R"({"name": "Capsule", "CharacterController": {"center": [0, 1, 0]}}, )" : "";
        Spawn(R"({"children": [)" + body + rig + "]}").GetTransform().SetPosition({0, 0, z});
    };
    figure(10, false);
    Block({0, 1.7f, 10.3f}, {1, 1, 0.1f});
    figure(20, true);
    Block({0, 1.7f, 40}, {3, 3, 0.2f});
    figure(60, false);  // Beyond the last of the scenery.
    // The first pass poses the figures, and the second may pass them over until its hits come near.
    for (int pass = 0; pass < 2; ++pass) ExpectNearestAsFromTheWholeRay({0, 1.7f, 0}, kForward, INFINITY, kAllLayers);
}

TEST_F(Queries, ARayLookingPastAFigureHandsOverWhatLiesBeyondAndOnlyPromisesItsPose) {
    GameObject& asker = Spawn(kFigure);
    Spawn(kFigure).GetTransform().SetPosition({0, 0, 20});
    Block({0, 1.7f, 30}, {3, 3, 0.2f});
    GameObject& door = Block({0, 3, 15}, {3, 1, 0.2f});
    auto& group = *asker.GetComponentInChildren<ColliderGroup>();
    int poses = 0;
    int promises = 0;
    bool movesDoor = false;
    group.beforeQuery.Subscribe(asker, [&] {
        ++poses;
        if (movesDoor) door.GetTransform().SetPosition({0, 3, 15.0f + static_cast<float>(poses)});
    });
    group.passedOver.Subscribe(asker, [&] { ++promises; });
    // From within its group, past its capsule, in front of its hit box.
    const Vector3 eye(0, 1.7f, 9.7f);
    const auto past = [&] {
        std::vector<RaycastHit> hits;
        Physics::RaycastNearestPast(asker, eye, kForward, INFINITY, kAllLayers, 1, [&](const RaycastHit& hit) {
            hits.push_back(hit);
            return true;
        });
        return hits;
    };

    // Never posed for a search, it may bring anything along, so the first search poses it and the later ones of the
    // same ray pass it over; its hit box is handed over by none.
    const std::vector<RaycastHit> first = past();
    EXPECT_GT(poses, 0);
    const int posedBefore = poses;
    const std::vector<RaycastHit> second = past();
    EXPECT_EQ(poses, posedBefore);
    EXPECT_GT(promises, 0);

    std::vector<RaycastHit> whole = Physics::RaycastAll(eye, kForward, INFINITY, kAllLayers);
    EXPECT_THAT(Names(whole), ElementsAre("Head", "Head", "Block"));
    std::erase_if(whole, [&](const RaycastHit& hit) { return hit.GetGameObject().IsChildOf(asker); });
    const auto expectBeyond = [&](const std::vector<RaycastHit>& hits) {
        ASSERT_EQ(hits.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(hits[i].collider, whole[i].collider) << i;
            EXPECT_EQ(hits[i].distance, whole[i].distance) << i;
            EXPECT_EQ(hits[i].point, whole[i].point) << i;
        }
    };
    expectBeyond(first);
    expectBeyond(second);

    // Once posing it has moved something else, the search cannot do without it.
    movesDoor = true;
    Physics::RaycastAll(eye, kForward, INFINITY, kAllLayers);
    const int posed = poses;
    expectBeyond(past());
    EXPECT_GT(poses, posed);
}

TEST_F(Queries, TerrainIsHitWhereItIsDrawnAndOwnsItsTrunks) {
    const Vector3 corner(-30, 7, 100);
    const TerrainCollider& hills = Hills(corner);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const Vector3 target(Random::Range(10.0f, 110.0f), 0, Random::Range(10.0f, 110.0f));
        const Vector3 slant = attempt % 2 == 0 ? kDown : kDown + Flat(Random::InsideUnitSphere()) * 0.2f;
        const auto hit = Physics::Raycast(corner + target + kUp * 20.0f, slant);
        ASSERT_TRUE(hit) << attempt;
        const Vector3 local = hit->point - corner;
        EXPECT_NEAR(local.y, hills.Data().HeightAt(local.x, local.z), 0.01f);
        EXPECT_GT(hit->normal.y, 0.5f);
    }
    const auto trunk = Physics::Raycast(corner + Vector3(10, 5, 120), kLeft);
    ASSERT_TRUE(trunk);
    EXPECT_EQ(trunk->collider, &hills);
    EXPECT_NEAR(trunk->distance, 7.5f, 0.01f);
}

std::string Bits(const std::optional<RaycastHit>& hit) {
    if (!hit) return "miss";
    return fmt::format("{} {:08x} {:08x} {:08x}", hit->collider->Name(), std::bit_cast<std::uint32_t>(hit->distance),
                       std::bit_cast<std::uint32_t>(hit->normal.x), std::bit_cast<std::uint32_t>(hit->normal.y));
}

// A walker's ground rays that keep what lies around them find what a search finds, to the bit, while scenery comes,
// moves a little and far, changes layer, gains a body and goes, and over terrain, ties and shared tops.
TEST_F(Queries, GroundRaysThatKeepTheirSurroundingsFindWhatASearchFinds) {
    for (const Build kind : {Build::Boxes, Build::Triangles}) {
        SCOPED_TRACE(kind == Build::Boxes ? "boxes" : "triangles");
        build = kind;
        std::vector<GameObject*> objects{&Floor()};
        for (int i = 0; i < 12; ++i) {
            const float x = -12.0f + 2.0f * static_cast<float>(i);
            // Neighbours overlap, and every third pair shares its top.
            objects.push_back(&Block({x, 0.1f * static_cast<float>(i % 3), 0}, {2.5f, 0.4f, 3}, {0, 10.0f * i, 0}));
        }
        objects.push_back(&Hills({14, -3, -64}).GetGameObject());
        Physics::NearbyScenery nearby;
        const LayerMask mask = ~LayerMask::Of(3);
        int hits = 0;
        for (int step = 0; step < 600; ++step) {
            const Vector3 from{-14 + 0.06f * static_cast<float>(step), 1.5f, std::sin(0.05f * step)};
            const float length = step % 7 == 0 ? 30.0f : 1.8f;
            const auto expected = Physics::RaycastScenery(from, kDown, length, mask);
            hits += expected.has_value();
            ASSERT_EQ(Bits(Physics::RaycastScenery(from, kDown, length, mask, &nearby)), Bits(expected)) << step;
            const float ahead = from.x + 1.5f;
            switch (step % 100) {
                case 10: objects.push_back(&Block({ahead, 0.3f, 0}, {1, 0.2f, 1})); break;
                case 30: objects.back()->GetTransform().SetPosition({ahead, 0.35f, 0.01f}); break;
                case 40: objects.back()->GetTransform().SetPosition({ahead, 0.25f, 0}); break;
                case 50: objects.back()->SetLayerRecursively(3); break;
                case 60: objects.back()->SetLayerRecursively(0); break;
                case 70: objects.back()->AddComponent<Rigidbody>(); break;
                case 80: objects.back()->SetActive(false); break;
                default: break;
            }
        }
        EXPECT_GT(hits, 550) << hits;
        for (GameObject* object : objects) object->SetActive(false);
    }
}

// A character searches a small region around itself every move, while walkers pass it and the scenery comes, moves,
// changes layer, turns into a trigger and goes: the parts that it keeps find what a search of the whole world finds.
TEST_F(Queries, RegionsThatKeepTheirSurroundingsFindWhatASearchFinds) {
    std::vector<GameObject*> objects{&Floor()};
    for (int i = 0; i < 12; ++i)
        objects.push_back(&Block({-12.0f + 2.0f * static_cast<float>(i), 0.5f, 0}, {1.5f, 1, 1.5f}, {0, 10.0f * i, 0}));
    GameObject& walker = GameObject::Create("Walker");
    walker.AddComponent<CharacterController>();
    CollisionWorld& world = CollisionWorld::Current();
    std::vector<NearLayerSolids> near;
    for (int step = 0; step < 600; ++step) {
        const Vector3 at{-14 + 0.05f * static_cast<float>(step), 0.5f, std::sin(0.05f * step)};
        const float reach = step % 9 == 0 ? 3.0f : 0.6f;
        const Bounds region{at - reach, at + reach};
        const auto searched =
            world.Search(region, kAllLayers, CollisionWorld::Groups::Skip, CollisionWorld::Triggers::Exclude);
        const std::vector<const ColliderPart*> expected(searched.begin(), searched.end());
        const auto kept = world.SearchSolidsAround(near, region);
        ASSERT_EQ(std::vector<const ColliderPart*>(kept.begin(), kept.end()), expected) << step;

        walker.GetTransform().SetPosition(at + Vector3(std::cos(0.3f * step), 0, 0.4f));
        const float ahead = at.x + 1.5f;
        switch (step % 100) {
            case 10: objects.push_back(&Block({ahead, 0.3f, 0}, {1, 0.2f, 1})); break;
            case 30: objects.back()->GetTransform().SetPosition({ahead, 0.35f, 0.01f}); break;
            case 40: objects.back()->GetTransform().SetPosition({ahead + 3, 0.25f, 0}); break;
            case 50: objects.back()->SetLayerRecursively(3); break;
            case 60: objects.back()->GetComponent<Collider>()->SetTrigger(true); break;
            case 70: objects.back()->GetComponent<Collider>()->SetTrigger(false); break;
            case 80: objects.back()->SetActive(false); break;
            default: break;
        }
    }
}

TEST_F(Queries, OverridesOutrankTheMatrixOfTheContent) {
    Layers::Current().Define(1, "A");
    Layers::Current().Define(2, "B");
    Layers::Current().Define(3, "C");
    ContentLibrary::Current().Add("Settings/Physics", R"({"apart": [[["A"], ["B"]]], "only": [[["C"], ["A"]]]})");
    Collider& a = *Spawn(R"({"layer": "A", "BoxCollider": {}, "Rigidbody": {}})").GetComponent<Collider>();
    Collider& b = *Spawn(R"({"layer": "B", "BoxCollider": {}})").GetComponent<Collider>();
    EXPECT_EQ(Physics::CollisionMask(3), LayerMask::Of(1));
    EXPECT_FALSE(a.CollidesWith(b));

    a.AttachedRigidbody()->includeLayers = LayerMask::Of(2);
    EXPECT_TRUE(b.CollidesWith(a));
    b.excludeLayers = LayerMask::Of(1);
    EXPECT_FALSE(a.CollidesWith(b));
    a.layerOverridePriority = 10;
    EXPECT_TRUE(b.CollidesWith(a));
}

}  // namespace
}  // namespace Torvane::Testing
