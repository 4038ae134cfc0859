/*
 * Drives, rams, burns and removes cars on a server, in some tests with a client that shows them.
 * The fixture starts the arena and parks cars in it; players board by interacting or are seated
 * directly, and Play then feeds their input frames to the server. What counts is read from the
 * server's car, and client tests compare it with the copy that has the same network ID.
 */
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "game/Registration.h"
#include "game/core/Constraints.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/vehicles/CarControllerV2.h"
#include "game/entity/vehicles/NetworkedEntityVehicleCar.h"
#include "game/item/LootTable.h"
#include "game/item/damage/DamageEvent.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/Renderer.h"
#include "support/game/ArenaTest.h"

namespace Torvane::Testing {
namespace {

using Car = NetworkedEntityVehicleCar;
using Engine::Key;

constexpr std::uint8_t kCarbine = 6;

class CarTest : public ArenaTest {
protected:
    void SetUp() override { StartArena(); }

    // The car is dropped from 0.7 above the ground, and the half second lets it settle on its
    // wheels before a test reads its speed or position.
    Ref<Car> Park(Vector3 offset, float yaw = 0) {
        const auto car = ServerMode().SpawnEntity(EntityID::kCar, kArena + offset + kUp * 0.7f, {0, yaw, 0}).As<Car>();
        StepSeconds(0.5);
        return car;
    }

    static float SpeedOf(const Ref<Car>& car) { return Length(car->GetSimulation()->GetMoveDir()); }

    // Takes the health to be left, not the damage: at 81, a call with 80 deals 1. The target must
    // not exceed the present health, or the cast would wrap a negative difference into a large
    // hit.
    void Hurt(const Ref<Car>& car, int healthLeft) {
        Server();
        car->AttackEntityFrom(DamageEvent::ApplyNullImpact(), static_cast<std::uint8_t>(HealthOf(*car) - healthLeft));
    }

    static Ref<Car> ShownBy(GameProcess& client, const Ref<Car>& car) {
        return client.GetWorld().GetNetworkedObject(car->networkID).As<Car>();
    }
};

TEST_F(CarTest, TorqueFadesAndTheLockFollowsTheSpeed) {
    const auto car = Park({});
    auto& controller = dynamic_cast<CarControllerV2&>(*car->GetSimulation());
    controller.motorTorque = 400;
    controller.baseIdleBrakeTorque = 500;
    const auto wheels = controller.GetComponentsInChildren<Engine::WheelCollider>();
    // The pedal counts by its sign, not its size: 0.2 already gives the full 400. Torque is halved
    // at 23.5 and gone at 60, the idle brake works only with the pedal at 0, and the lock goes
    // from 30 to 33 and then down to 24.
    const struct {
        float speed, pedal, torque, brake, lock;
    } cases[] = {{0, 0, 0, 500, 30},
                 {-5, 0.2f, 400, 0, 30},
                 {23.5f, 1, 200, 0, 33},
                 {23.5f, -1, -200, 0, 33},
                 {60, 1, 0, 0, 24}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.speed);
        InputFrameBase frame;
        frame.ver = expected.pedal;
        frame.hor = 1;
        controller.SetMovementDir(frame);
        controller.SetMoveDir(controller.GetTransform().Forward() * expected.speed);
        // Move works from the pedals and the speed set just before, so it has to come last.
        controller.Move({});
        EXPECT_NEAR(wheels.back()->motorTorque, expected.torque, 0.1f);
        EXPECT_EQ(wheels.back()->brakeTorque, expected.brake);
        EXPECT_NEAR(wheels.front()->steerAngle, expected.lock, 0.01f);
        EXPECT_EQ(wheels.back()->steerAngle, 0);
    }
}

TEST_F(CarTest, OnlyTheDriverDrivesAndTheCarStopsWithoutOne) {
    NetworkedEntityPlayer& driver = Enter(7, {-2, 0, -60});
    NetworkedEntityPlayer& passenger = Enter(8, {2, 0, -60});
    const auto car = Park({0, 0, -60});
    // The order matters: whoever boards first gets the driver's seat.
    for (NetworkedEntityPlayer* player : {&driver, &passenger}) {
        LookAt(*player, car->GetPos() + kUp);
        Act(*player, Constraints::ACTION_INTERACT);
        ASSERT_EQ(player->GetRidingEntity(), car);
        InputOf(*player).ver = 1;
    }
    // Both hold the pedal down, but only the passenger's frames are sent, and the car must not
    // react to them.
    Play(passenger, 50);
    EXPECT_LT(SpeedOf(car), 0.1f);

    Play(driver, 100);
    EXPECT_GT(SpeedOf(car), 8);
    StepSeconds(6);
    EXPECT_LT(SpeedOf(car), 0.1f) << "the driver's frames have stopped";

    Play(driver, 100);
    Act(driver, Constraints::ACTION_INTERACT);
    EXPECT_FALSE(driver.IsRiding());
    // Measured at once after getting out at speed, before driver and car can drift apart.
    EXPECT_LT(Distance(driver.GetPos(), car->GetPos()), 4);
    Play(driver, 200);
    EXPECT_LT(SpeedOf(car), 0.1f);
    // Both still have their full 100, so leaving a moving car did no harm.
    EXPECT_EQ(HealthOf(driver) + HealthOf(passenger), 200);
}

TEST_F(CarTest, ARiderUsesNothingButTheSeat) {
    NetworkedEntityPlayer& rider = Enter(7, {-2, 0, -60});
    const auto car = Park({0, 0, -60});
    const ItemUniversalData& gun = Hold(rider, LootTable::CreateWeapon(kCarbine, nullptr).SetBullets(3));
    rider.SetRidingEntity(car);
    ASSERT_EQ(rider.GetRidingEntity(), car);

    Play(rider, 100, Constraints::ACTION_ATTACK);
    EXPECT_EQ(gun.loadedBullets, 3);
    EXPECT_EQ(rider.GetCurrentAction(), nullptr);
    Hold(rider, {});
    Play(rider, 10, Constraints::ACTION_ATTACK);
    EXPECT_EQ(rider.GetCurrentAction(), nullptr) << "nor does it punch";

    Act(rider, Constraints::ACTION_INTERACT);
    ASSERT_FALSE(rider.IsRiding());
    // The counter-check: on foot, the same weapon and the same input do fire, so it was the seat
    // that held the shots back.
    const ItemUniversalData& drawn = Hold(rider, LootTable::CreateWeapon(kCarbine, nullptr).SetBullets(3));
    Play(rider, 10, Constraints::ACTION_ATTACK);
    EXPECT_LT(drawn.loadedBullets, 3);
}

TEST_F(CarTest, RammingHurtsFromFourUnitsASecond) {
    NetworkedEntityPlayer& walker = Enter(7, {0, 0, 15});
    NetworkedEntityPlayer& driver = Enter(8, {-3, 0, 0});
    const auto car = Park({});
    const auto other = Park({30, 0, 0});
    driver.SetRidingEntity(car);

    auto& controller = dynamic_cast<CarControllerV2&>(*car->GetSimulation());
    // The limit itself counts: 3.99 does nothing, while 4 already deals 48. Health is restored
    // before each hit so that the losses do not add up. The hit is dealt by a direct call, as the
    // other car stands 30 units away.
    for (const auto& [speed, damage] : {std::pair(3.99f, 0), {4.0f, 48}, {10.25f, 60}}) {
        other->RestoreFullHealth();
        controller.SetMoveDir(kForward * speed);
        controller.ApplyDamageToEnemy(*other->GetComponentInChildren<Engine::Collider>());
        EXPECT_EQ(other->maxHealth - HealthOf(*other), damage) << speed;
    }

    // A Ref, because the body may be removed after death; the plain reference could not tell.
    const Ref<NetworkedEntityPlayer> victim = walker;
    InputOf(driver).ver = 1;
    Play(driver, 100);
    EXPECT_TRUE(!victim || !victim->IsAlive());
    EXPECT_EQ(HealthOf(driver), 100);
    EXPECT_EQ(HealthOf(*car), car->maxHealth);
}

TEST_F(CarTest, FullLockAtTopSpeedNeitherSpinsNorRollsIt) {
    NetworkedEntityPlayer& driver = Enter(7);
    const auto car = Park({-60, 0, -60});
    driver.SetRidingEntity(car);
    car->GetSimulation()->SetMoveDir(kForward * 27.0f);
    InputOf(driver).ver = InputOf(driver).hor = 1;
    const Transform& body = car->MyTransform();
    // Twelve stretches of ten frames, checked after each one, so that a roll or spin in the middle
    // cannot go unnoticed. An up vector of 0.95 allows a tilt of about 18 degrees.
    for (int stretch = 0; stretch < 12; ++stretch) {
        Play(driver, 10);
        ASSERT_GT(body.Up().y, 0.95f);
        ASSERT_LT(Angle(body.Forward(), car->GetSimulation()->GetMoveDir()), 20);
    }
    // The car set out along z, so less than 0.5 means a turn of more than 60 degrees. A car that
    // ran straight on would pass the checks above.
    EXPECT_LT(body.Forward().z, 0.5f) << "it has come round";
}

TEST_F(CarTest, AClientWithDelayDrivesSmoothlyAndItsViewKeepsItsHeading) {
    GameProcess& client = EnterWithClient(7, {-60, 0, 3});
    network.conditions = {.delay = 0.06};
    const auto car = Park({-60, 0, 0}, 90);
    // The player looks away from the car's heading, which is x at a yaw of 90, so the view can end
    // up there only if boarding turns it.
    client.Look(0, 180);
    BodyOf(7)->SetRidingEntity(car);
    const auto view = [&] {
        client.Use();
        return CameraController::GetInstance()->GetTransform().Forward();
    };
    client.Input().Press(Key::W);
    StepSeconds(4);
    EXPECT_GT(view().x, 0.9f) << "boarding looks ahead";

    const auto shown = ShownBy(client, car);
    const Transform& visual = shown->GetRenderer()->GetTransform();
    for (int frame = 0; frame < 60; ++frame) {
        const float before = visual.Position().x;
        Step();
        // Each single frame has to match the server's speed within 13 percent. An average would
        // hide a view that stalls and then jumps.
        ASSERT_NEAR((visual.Position().x - before) / kFrameSeconds, SpeedOf(car), SpeedOf(car) * 0.13f);
    }
    EXPECT_LT(Distance(visual.Position(), car->GetPos()), 5);
    // A speed or turn rate worked out by dividing by the frame's time would break here, so the
    // engine's pitch must hold and the wheels must stay finite.
    client.Frame();  // One in which no time has passed.
    EXPECT_GT(shown->GetGameObject().FindDeep("Body")->GetComponent<Engine::AudioSource>()->pitch, 1.4f);
    Step();
    EXPECT_TRUE(IsFinite(visual.FindDeep("Front Left Wheel")->Forward()));

    client.Input().Release(Key::W);
    client.Input().Tap(Key::E);
    StepSeconds(2);
    EXPECT_FALSE(client.Player()->IsRiding());
    EXPECT_TRUE(Near(client.Player()->GetPos(), BodyOf(7)->GetPos(), 0.1f));
    // Leaving the car must not swing the view back to where it was before boarding.
    EXPECT_GT(view().x, 0.9f);
}

TEST_F(CarTest, ItSmokesBurnsAndLeavesAWreckThatNobodyBoards) {
    GameProcess& client = EnterWithClient(7, {0, 0, -20});
    const auto car = Park({});
    const auto shown = ShownBy(client, car);
    const auto shows = [&](const char* name) { return shown->GetGameObject().FindDeep(name)->IsActiveSelf(); };
    // The health only falls from case to case, as Hurt cannot raise it. Smoke starts at 80 and
    // gives way to fire at 30.
    for (const auto& [health, smokes, burns] :
         {std::tuple(81, false, false), {80, true, false}, {31, true, false}, {30, false, true}}) {
        Hurt(car, health);
        StepSeconds(0.2);
        EXPECT_EQ(std::pair(shows("Engine Smoke"), shows("Engine Fire")), std::pair(smokes, burns)) << health;
    }

    Hurt(car, 0);
    // No step lies between the explosion and this call, so boarding has to be refused at once and
    // not just when the car is gone.
    car->Interact(*BodyOf(7), {});
    EXPECT_FALSE(BodyOf(7)->IsRiding());
    const auto wrecks = [&] {
        client.Use();
        return std::ranges::count(Engine::Scenes::Current().Active().Roots(), true,
                                  [](const auto& root) { return root->Name().starts_with("Wreck"); });
    };
    // The body is hidden first, while the networked object still exists. Two seconds later the
    // object is gone and a separate wreck stands in the client's scene, which is cleared away in
    // turn.
    StepSeconds(0.2);
    EXPECT_FALSE(shows("Body"));
    StepSeconds(2);
    EXPECT_FALSE(shown);
    EXPECT_EQ(wrecks(), 1);
    StepSeconds(29);
    EXPECT_EQ(wrecks(), 0);
}

TEST_F(CarTest, TwoCarsThatBlastEachOtherExplodeOnceEach) {
    const Ref<NetworkedEntityPlayer> rider = Enter(7);
    const auto first = Park({0, 0, 4});
    const auto second = Park({0, 0, -4});
    const auto witness = Park({13.2f, 0, 0});
    rider->SetRidingEntity(first);
    // With 10 left, the second car goes up in the first one's blast, and its own blast comes back
    // at the first, which must not explode again. A third blast would raise the witness's loss
    // from 56 to 84.
    Hurt(second, 10);
    Hurt(first, 0);
    EXPECT_TRUE(first->IsWrecked() && second->IsWrecked());
    EXPECT_FALSE(rider->IsRiding() || rider->IsAlive());
    // Two blasts of 14, at 13.8 units, on each of its two colliders.
    EXPECT_EQ(witness->maxHealth - HealthOf(*witness), 2 * 14 * 2);
    StepSeconds(2);
}

TEST_F(CarTest, RidersOutliveARemovedCarOnBothSides) {
    GameProcess& client = EnterWithClient(7, {3, 0, 0});
    const auto car = Park({});
    BodyOf(7)->SetRidingEntity(car);
    StepSeconds(0.5);
    const auto player = client.Player();
    ASSERT_TRUE(player->IsRiding());

    // The car goes without an explosion and with its rider aboard. Both bodies must survive it, be
    // free of the seat and agree on where they stand.
    ServerWorld().DestroyNetworkObject(car->networkID);
    StepSeconds(1);
    ASSERT_TRUE(player && BodyOf(7));
    EXPECT_FALSE(player->IsRiding());
    EXPECT_TRUE(Near(player->GetPos(), BodyOf(7)->GetPos(), 0.1f));
}

class Seats : public EngineTest {
protected:
    // Spawn looks up components by name, so they have to be registered before the test body runs.
    Seats() { RegisterEverything(Engine::Registry::Current()); }
};

TEST_F(Seats, ASeatNumberedZeroIsReportedEvenWithoutItsObject) {
    // Announced before the spawn, so that the error is expected whenever it is logged.
    log.ExpectError("seat id must be greater than 0");
    Spawn(R"({"NetworkedEntityVehicleFlight": {"seatDatas": [{"seatID": 1}, {"seatID": 0}]}})");
    Step();
}

}  // namespace
}  // namespace Torvane::Testing
