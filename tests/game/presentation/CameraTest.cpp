/*
 * Drives a client's camera through its real input and checks angles, field of view, position and
 * screen effects. The fixture starts a server, joins one client and waits until it plays, so every
 * test begins in first person. Server and client share a process, so the client has to be made
 * current before its singletons are read. Damage and items are set on the server's body and reach
 * the camera through the network, which is why steps lie between a change and its check.
 */
#include <set>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/input/Input.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/EquipmentSlot.h"
#include "game/item/PlayerInventory.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/view/ItemGunBehaviour.h"
#include "game/presentation/CameraController.h"
#include "game/ui/input/InputListener.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

using Engine::Key;

class CameraTest : public MatchTest {
protected:
    CameraTest() {
        StartServer({.peaceful = true});
        client = &Join(7);
        StepUntilPlaying();
        StepSeconds(1);
    }

    // Use comes first, because GetInstance would otherwise answer for whichever game was current
    // last.
    CameraController& Rig() { return client->Use(), *CameraController::GetInstance(); }
    Transform& Eye() { return Rig().MainCamera->GetTransform(); }

    GameProcess* client;
};

TEST_F(CameraTest, TheMouseTurnsTheViewWithinItsLimitsUnlessAScreenHasItOrThePointerIsFree) {
    client->Look(0, 0);
    // 300 units of motion turn the view by 30 degrees. -5000 would be far more than a full turn of
    // pitch and is stopped at -75.
    client->Input().AddPointerMotion({300, -5000});
    StepSeconds(1);
    EXPECT_TRUE(Near(Eye().Forward(), Euler(-75, 30, 0) * kForward, 0.02f));

    client->Input().SetPointerLocked(false);
    client->Input().AddPointerMotion({300, 0});
    Step();
    EXPECT_FLOAT_EQ(Rig()._rotationHor, 30) << "a pointer on its way to a button of the HUD";
    // Locked again, so that the next check depends on the screen's lock alone.
    client->Input().SetPointerLocked(true);

    InputListener::GetInstance()->isLocked = true;
    client->Input().AddPointerMotion({300, 0});
    Step();
    EXPECT_FLOAT_EQ(Rig()._rotationHor, 30);
}

TEST_F(CameraTest, AimStaysFineAfterTwentyTurnsAndCrossesTheSeamTheShortWay) {
    // 7210.3 degrees must come out as 10.3. The narrow margin would show any fineness lost to the
    // large angle.
    client->Look(0, 20 * 360 + 10.3f);
    StepSeconds(1);
    EXPECT_NEAR(Eye().EulerAngles().y, 10.3f, 0.05f);

    for (float yaw = 170; yaw < 190; yaw += 0.5f) {
        client->Look(0, yaw);
        // The first yaw gets a second to settle. After that each half degree has a single frame,
        // across the seam at 180.
        yaw == 170 ? StepSeconds(1) : Step();
        // The difference is taken the short way round. A view that turned the long way would lag
        // by far more than 5 degrees.
        ASSERT_LT(std::abs(DeltaAngle(Eye().EulerAngles().y, yaw)), 5) << yaw;
    }
}

TEST_F(CameraTest, TheFieldOfViewAndTheSensitivityFollowTheViewMode) {
    EXPECT_NEAR(Rig().MainCamera->fieldOfView, 85, 0.1f);
    client->Input().Tap(Key::V);
    StepSeconds(1);
    EXPECT_NEAR(Rig().MainCamera->fieldOfView, 75, 0.1f);
    client->Input().Tap(Key::MouseRight);
    StepSeconds(1);
    // Aiming narrows the view from 75 to about 55 and lowers the sensitivity, so that the mouse
    // turns more finely.
    EXPECT_LE(Rig().MainCamera->fieldOfView, 55.1f);
    EXPECT_LT(Rig().GetSensitivity(), 20);
    // Aiming also brings the camera back from behind the shoulder to the eye.
    EXPECT_EQ(Eye().LocalPosition(), kZero);
}

TEST_F(CameraTest, InThirdPersonAWallPushesTheCameraIn) {
    client->Input().Tap(Key::V);
    StepSeconds(1);
    EXPECT_TRUE(Near(Eye().LocalPosition(), {0.23f, 0.13f, -1.5f}, 0.01f));

    const Template wall(Json::Parse(R"({"layer": "PostProcessing", "BoxCollider": {"size": [4, 4, 0.2]}})"));
    // The wall is 0.2 thick and centred at -0.6, so its near face lies at -0.5. The camera must
    // stop at -0.3, which is 0.2 in front of it.
    Instantiate(wall.Root(), Rig().GetTransform().TransformPoint({0, 0, -0.6f}), Rig().GetTransform().Rotation());
    Step();
    EXPECT_NEAR(Eye().LocalPosition().z, -0.3f, 0.02f);
}

TEST_F(CameraTest, AimingIntoAWallDoesNotZoomPastTheLoweredGun) {
    client->Look(0, 0);
    client->Input().Tap(Key::MouseRight);
    StepSeconds(1);
    EXPECT_LE(Rig().MainCamera->fieldOfView, 55.1f);

    const Template wall(Json::Parse(R"({"layer": "PostProcessing", "BoxCollider": {"size": [4, 4, 0.2]}})"));
    // Only 0.4 ahead, too close for the gun to stay raised. Aiming was not switched off, yet the
    // view must widen to 85 again.
    Instantiate(wall.Root(), Eye().TransformPoint({0, 0, 0.4f}), Eye().Rotation());
    StepSeconds(1);
    EXPECT_NEAR(Rig().MainCamera->fieldOfView, 85, 0.5f);
}

TEST_F(CameraTest, RecoilKicksAtOnceThenClimbsAndSinks) {
    client->Look(0, 0);
    Rig().StartRecoil(0, 2, 1, 10, 0.5f);
    // Checked without a step in between: the kick is applied within the call itself.
    EXPECT_EQ(Rig()._rotationVer, 1);
    // The sideways kick may go either way, so only its size is compared.
    EXPECT_EQ(std::abs(Rig()._rotationHor), 0.5f);

    Rig().StartRecoil(0.2f, 0.5f, 0, 10, 0);
    // Stops while the climb is still on, shortly before the view begins to sink.
    StepSeconds(0.18);
    const float peak = Rig()._rotationVer;
    EXPECT_GT(peak, 3);
    StepSeconds(1);
    EXPECT_LT(Rig()._rotationVer, peak - 2);
}

TEST_F(CameraTest, RecoilClimbsAlikeAtAnyFrameRate) {
    const auto peakAt = [&](int framesPerSecond) {
        client->Look(0, 0);
        Rig().StartRecoil(0.3f, 0.2f, 0, 10, 0);
        float peak = 0;
        // Any rate covers one second, for example 240 frames of 1/240 s. Only the client is run,
        // at the rate under test.
        for (int frame = 0; frame < framesPerSecond; ++frame) {
            clock->Advance(1.0 / framesPerSecond);
            client->Frame();
            peak = std::max(peak, Rig()._rotationVer);
        }
        return peak;
    };
    peakAt(60);  // What one shot leaves of the offsets carries into the next.
    const float usual = peakAt(60);
    EXPECT_NEAR(peakAt(240) / usual, 1, 0.25f);
}

TEST_F(CameraTest, TheDeathCameraRisesAndLooksDown) {
    EXPECT_FALSE(Rig().SetTarget(client->Player(), {}, true));
    // An empty target starts the death camera, while the client's own player was turned down
    // above.
    ASSERT_TRUE(Rig().SetTarget({}, {}, true));
    const float height = Eye().Position().y;
    // Updates the rig alone, so that the rest of the game cannot move or replace its target
    // meanwhile.
    for (int frame = 0; frame < 150; ++frame) Rig().Update();
    EXPECT_NEAR(Eye().Position().y - height, 1, 0.01f);
    // Almost straight down, where y would be -1.
    EXPECT_LT(Eye().Forward().y, -0.99f);
}

TEST_F(CameraTest, TheScreenFlashesRedOnEachLossOfHealthGreenOnAGainAndRedAgainOnDeath) {
    const Engine::Vignette& flash = Rig().GetComponent<Engine::PostProcessVolume>()->vignette;
    // Hurts the server's body, so the client learns of the loss only through replication.
    const auto hurt = [&](std::uint8_t damage) {
        BodyOf(7)->AttackEntityFrom(DamageEvent::ApplyCreatureImpact(*BodyOf(7), nullptr, HitType::BODYSHOT), damage);
    };
    const auto flashOf = [&] {
        // Waits up to half a second for a flash to begin. The one before must have faded first, or
        // this would return at once with the old colour.
        StepUntil([&] { return flash.intensity > 0; }, 0.5);
        return std::pair{flash.color, flash.intensity};
    };
    const std::pair red{Color{1, 0, 0}, 0.35f}, green{Color{0, 1, 0}, 0.35f};

    hurt(30);
    EXPECT_EQ(flashOf(), red);
    StepSeconds(1);
    EXPECT_EQ(flash.intensity, 0);
    BodyOf(7)->RestoreFullHealth();
    EXPECT_EQ(flashOf(), green);
    StepSeconds(1);
    hurt(255);
    EXPECT_EQ(flashOf(), red);
    // The last hit was deadly, and the camera has let go of the body.
    EXPECT_FALSE(Rig().GetTarget());
}

TEST_F(CameraTest, ThroughAMagnifyingScopeNeitherTheGunNorTheBodyStandsInTheLens) {
    constexpr std::uint8_t kCarbine = 6, kBattleRifle = 57;
    const auto lookThrough = [&](std::uint8_t gun, std::uint8_t scope) {
        ItemUniversalData rifle = ItemUniversalData::Create(gun, 1, 0).SetScope(scope);
        rifle.loadedBullets = 5;
        BodyOf(7)->Inventory().SetInventory(SlotIndex(EquipmentSlot::PrimaryWeapon), rifle);
        // Switching away and back makes the client take out the new gun even if the slot was
        // already in hand.
        client->Input().Tap(Key::Alpha2);
        StepSeconds(0.5);
        client->Input().Tap(Key::Alpha1);
        StepSeconds(2);
        client->Input().Tap(Key::MouseRight);
        StepSeconds(1.5);
    };
    const auto seen = [&] {
        client->Use();
        GameObject& body = client->Player()->GetGameObject();
        const auto gun = body.GetComponentInChildren<ItemGunBehaviour>();
        const auto meshes = body.GetComponentsInChildren<Engine::SkinnedMeshRenderer>();
        EXPECT_FALSE(meshes.empty());
        const bool bodyShown = std::ranges::all_of(meshes, [](const auto& mesh) { return mesh->IsEnabled(); });
        // All and any must agree, so the body is either shown whole or hidden whole, never in
        // part.
        EXPECT_EQ(bodyShown, std::ranges::any_of(meshes, [](const auto& mesh) { return mesh->IsEnabled(); }));
        return std::pair{gun->GetGameObject().Find("Model")->IsActiveSelf(), bodyShown};
    };

    lookThrough(kBattleRifle, 4);
    EXPECT_EQ(seen(), std::pair(false, false));
    // The right button toggles the aim. This tap ends it, so the tap in the next lookThrough
    // starts it again.
    client->Input().Tap(Key::MouseRight);
    StepSeconds(1.5);
    EXPECT_EQ(seen(), std::pair(true, true));

    lookThrough(kCarbine, 1);
    EXPECT_EQ(seen(), std::pair(true, true)) << "a sight that does not magnify is looked over, not through";
}

TEST_F(CameraTest, FromTheEyeTheBodyAndWhatItHoldsAreDrawnOverTheSceneryFromBehindNot) {
    // In front: 1 for each mesh of the body, its clothes and the held item that is, 0 for each that is not.
    const auto inFront = [&] {
        client->Use();
        // A set shows a mixture: {true} means that every mesh is in front, {false} that none is,
        // and both values that some were missed.
        std::set<bool> marks;
        // Inactive meshes are included, as they may be shown later with the mark that they have
        // now.
        for (const auto& mesh : client->Player()->GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
            marks.insert(mesh->inFront);
        return marks;
    };
    EXPECT_EQ(inFront(), std::set{true});
    client->Input().Tap(Key::Alpha2);
    StepSeconds(1);
    EXPECT_EQ(inFront(), std::set{true}) << "also the item taken out";

    client->Input().Tap(Key::V);
    StepSeconds(1);
    EXPECT_EQ(inFront(), std::set{false});
}

TEST_F(CameraTest, SavingThePreferencesSwitchesShadowsAndToneMapping) {
    // The settings and graphics read below belong to the current game, so the client is chosen
    // first.
    client->Use();
    Settings::GetInstance().EnableShadows = true;
    // The two options get opposite values, so mixing them up would be noticed.
    Settings::GetInstance().EnableHDR = false;
    Settings::GetInstance().SavePrefs();
    EXPECT_FALSE(Engine::Graphics::Current().options.hdr);
    // Read from the sun's light itself, which shows that saving also changes the running scene.
    EXPECT_TRUE(client->Player()->GetGameObject().GetScene()->Find("Sun")->GetComponent<Engine::Light>()->shadows);
}

}  // namespace
}  // namespace Torvane::Testing
