/*
 * Checks the humanoid rig on its own, without a game mode: hands on guns, reloads, sounds, the
 * eye, clothes and the poses of a server. The fixture holds one figure and the input fields for
 * look, movement, stance and aim; a test changes these, and Run feeds them to the rig anew in each
 * frame. Equip puts a real gun into the figure's hands and lets it settle. Tests about servers
 * move the figure to the server's layers, where the skeleton is posed on demand, so there the
 * order of queries, inputs and readings is part of what is tested.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "game/Registration.h"
#include "game/core/LayerManager.h"
#include "game/entity/EntityState.h"
#include "game/item/kinds/ItemGun.h"
#include "game/item/view/ItemGunBehaviour.h"
#include "game/item/view/ModelItemGun.h"
#include "game/presentation/ItemSlot.h"
#include "game/presentation/rig/ClothingManager.h"
#include "game/presentation/rig/HumanoidIK.h"
#include "support/TestSupport.h"

namespace Torvane {
namespace {

using Engine::HumanBodyBones;
using Engine::SkinnedMeshRenderer;
using Testing::Near;

// Items give their delays in ticks, so 100 ticks are 2 seconds.
constexpr float kTicksPerSecond = 50;

/// The real figure and the real guns, driven as a humanoid's visual drives them.
class HumanoidRigTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        // The types are registered before anything is spawned, because the templates name their
        // components as text.
        RegisterEverything(Engine::Registry::Current());
        Engine::ContentLibrary::Current().Mount(Engine::ContentLibrary::DefaultFolder());
        // The footsteps are added as a child of this figure alone; the twins that some tests spawn
        // lack them.
        figure = Spawn(R"({"extends": "Prefabs/Figures/Humanoid", "children": [{"extends": "Prefabs/Footsteps"}]})");
        rig = figure->GetComponentInChildren<HumanoidIK>();
        rig->SetUnarmed();
    }

    void Run(double seconds) {
        // A frame is stepped as long as the time is short of the goal, so even Run(0.01) advances
        // at least one frame.
        for (double time = 0; time < seconds; time += Testing::kFrameSeconds) {
            rig->SetInputs(forward, 0, look, static_cast<int>(state), aiming, false, false);
            Step();
        }
    }

    void Equip(const Asset<ItemGun>& item) {
        // The old gun goes first, so the holder carries one gun at a time. The second at the end
        // lets the hands reach the new gun before a test measures them.
        if (gun) Destroy(gun->GetGameObject());
        gun = Instantiate(item->itemPrefab, rig->itemHolder).GetComponent<ItemGunBehaviour>();
        const ItemSlot slot{gun, {}};
        rig->SetEquipItem(&slot);
        gun->ThisItem = item.Get();
        Run(1);
    }

    Transform& Bone(HumanBodyBones bone) const { return *rig->animator->GetBoneTransform(bone); }
    bool MagazineShows() const { return gun->GetModelItemGun()->GetMag()->IsActiveSelf(); }

    void ExpectHandsOnGun() const {
        // Each hand bone may be off its grip point on the gun by 0.02 at most.
        constexpr float kSlack = 0.02f;
        EXPECT_TRUE(Near(Bone(HumanBodyBones::RightHand).Position(), gun->rightHand->Position(), kSlack));
        EXPECT_TRUE(Near(Bone(HumanBodyBones::LeftHand).Position(), gun->leftHand->Position(), kSlack));
    }

    /// Of the body's newest mesh.
    const Engine::Material* FindMaterial(std::string_view name) const {
        // Null means that the newest mesh has no material of this name, which is how a hidden head
        // shows. The pointer leads into the renderer's own list, so it should be used at once and
        // not kept.
        const auto& materials = rig->GetAllSkinnedMeshRenderers().back()->Materials();
        const auto found = std::ranges::find(materials, name, &Engine::Material::name);
        return found == materials.end() ? nullptr : &*found;
    }

    Ref<GameObject> figure;
    Ref<HumanoidIK> rig;
    Ref<ItemGunBehaviour> gun;
    // Pitch in x and yaw in y, both in degrees.
    Vector2 look{};
    float forward = 0;
    EnumEntityState state = EnumEntityState::None;
    bool aiming = false;
};

TEST_F(HumanoidRigTest, EveryGunSitsInBothHandsAndItsSightsLineUp) {
    const auto guns = Asset<ItemGun>::LoadAll("Items/");
    // The loops over all guns would pass without checking anything if none were found, so the
    // number is pinned. It has to be changed when a gun is added or removed.
    EXPECT_EQ(guns.size(), 12);
    for (const Asset<ItemGun>& item : guns) {
        Equip(item);
        for (const float pitch : {0.0f, -45.0f, 45.0f}) {
            SCOPED_TRACE(fmt::format("{} at pitch {}", item.Key(), pitch));
            // The yaw is far from zero, so a grip or sight computed without the body's turn would
            // be off.
            look = {pitch, 130};
            aiming = false;
            Run(0.8);
            ExpectHandsOnGun();
            aiming = true;
            Run(0.8);
            ExpectHandsOnGun();
            // The gun's origin as seen from the eye. Dropping the depth leaves its offset from the
            // line of sight, which must be under 0.001, while the distance in front of the eye is
            // free.
            const Vector3 sight = rig->cameraRoot->InverseTransformPoint(gun->GetTransform().Position());
            EXPECT_LT(Length(Vector2(sight)), 1e-3f);
            EXPECT_LT(Angle(gun->GetTransform().Forward(), rig->cameraRoot->Forward()), 0.1f);
        }
    }
}

TEST_F(HumanoidRigTest, EveryReloadAndChargeLastsAsLongAsTheGunSaysAndPutsEverythingBack) {
    for (const Asset<ItemGun>& item : Asset<ItemGun>::LoadAll("Items/")) {
        SCOPED_TRACE(item.Key());
        Equip(item);
        // Looks just before and just after the expected end. An action of 100 ticks must still run
        // at 1.9 seconds and be over at 2.1, with the magazine shown and both hands back on the
        // gun.
        const auto expectLasts = [&](Routine action, float ticks) {
            rig->StartRoutine(std::move(action));
            Run(ticks / kTicksPerSecond - 0.1);
            EXPECT_TRUE(rig->isReloading);
            Run(0.2);
            EXPECT_FALSE(rig->isReloading);
            EXPECT_TRUE(MagazineShows());
            ExpectHandsOnGun();
        };
        expectLasts(rig->Reload(), item->reloadDelay);
        // Only bolt-action guns and shotguns are charged by hand.
        if (item->isBolty || item->isShotgun) expectLasts(rig->Recharge(), item->rechargeDelay);
    }
}

TEST_F(HumanoidRigTest, AGunTakenWhileTheCameraFollowsIsHeardFromInside) {
    const auto blendOfShots = [&] {
        return gun->GetGameObject().GetComponentInChildren<Engine::AudioSource>()->spatialBlend;
    };
    Equip(Asset<ItemGun>("Items/Pistol"));
    EXPECT_EQ(blendOfShots(), 1) << "another's gun is heard from where it is";
    // The view is switched before the second gun is taken, so that gun has to adopt the setting on
    // being equipped, not at the moment of the switch.
    rig->UpdateViewMode(true);
    Equip(Asset<ItemGun>("Items/Marksman"));
    EXPECT_EQ(blendOfShots(), 0);
}

TEST_F(HumanoidRigTest, TheChargeIsHeardTwiceOverAtOnce) {
    Engine::Audio& audio = Engine::Audio::Current();
    audio.OpenLoopback();
    Equip(Asset<ItemGun>("Items/Marksman"));
    // Steps one frame, then renders and returns the highest level found, so each call measures
    // what was started since the one before.
    const auto loudest = [&] {
        Step();
        float peak = 0;
        for (const Vector2& sample : audio.Render(44'100)) peak = std::max(peak, Length(sample));
        return peak;
    };
    // The result is dropped: this uses up whatever taking the gun has left to be heard.
    loudest();
    rig->PlaySound(gun->audioClipRecharge);
    const float once = loudest();
    rig->OnAnimationEventCalled("recharge");
    const float twice = loudest();
    // Guards the division: a silent clip would make the ratio meaningless.
    ASSERT_GT(once, 0.01f);
    // Two copies of a clip that start together add up to twice the peak. Started apart, their
    // peaks would not meet and the ratio would stay lower.
    EXPECT_NEAR(twice / once, 2, 0.1);
}

TEST_F(HumanoidRigTest, AnInterruptedReloadReturnsTheMagazineAndTheHand) {
    const Asset<ItemGun> carbine("Items/Carbine");
    Equip(carbine);
    // The hand may have children of its own, so the magazine is recognised by one more than this
    // number and not by a fixed count.
    const int carried = Bone(HumanBodyBones::LeftHand).ChildCount();
    rig->StartRoutine(rig->Reload());
    Run(1);
    EXPECT_FALSE(MagazineShows());
    EXPECT_EQ(Bone(HumanBodyBones::LeftHand).ChildCount(), carried + 1);

    // The reload is cut off while the magazine is in the hand. Nothing of the routine runs on to
    // put it back, so stopping has to do that itself and clear the flag.
    rig->StopRunningAction();
    Run(0.1);
    EXPECT_FALSE(rig->isReloading);
    EXPECT_TRUE(MagazineShows());
    EXPECT_EQ(Bone(HumanBodyBones::LeftHand).ChildCount(), carried);
    ExpectHandsOnGun();
}

TEST_F(HumanoidRigTest, AChargeThatAReloadReplacedDoesNotEndTheReload) {
    const Asset<ItemGun> marksman("Items/Marksman");
    Equip(marksman);
    rig->StartRoutine(rig->Recharge());
    Run(0.5);
    // Charge and reload share one flag. If the stopped charge still reached its end, it would
    // clear the flag during the reload that took its place.
    rig->StopRunningAction();
    rig->StartRoutine(rig->Reload());
    Run(2);
    EXPECT_TRUE(rig->isReloading);
}

TEST_F(HumanoidRigTest, AShotKeepsTheGunUpWhileRunningAndAWrappingYawDoesNotJerkIt) {
    const Asset<ItemGun> carbine("Items/Carbine");
    // From 359.9 to 0.1 is a turn of 0.2 degrees. Plain subtraction would make it -359.8 and swing
    // the gun violently, so the deflection after the step has to stay under 0.5.
    look.y = 359.9f;
    Equip(carbine);
    const auto deflection = [&] { return Angle(rig->itemHolder->LocalRotation(), kIdentity); };
    look.y = 0.1f;
    Run(0.01);
    EXPECT_LT(deflection(), 0.5f);

    state = EnumEntityState::Run;
    forward = 1;
    rig->DoKnockBack(gun->knockBackStrength);
    // A shot holds the gun up for a time even while running: after 2.2 seconds it is still level,
    // and half a second later it has dropped by more than 20 degrees.
    Run(2.2);
    EXPECT_LT(deflection(), 1);
    Run(0.5);
    EXPECT_GT(deflection(), 20);
}

TEST_F(HumanoidRigTest, OnAServerCrouchingLowersTheEyeAndTheHeadsHitBox) {
    LayerManager::ChangeLayersToServerRecursively(*figure);
    const auto struckAtEyeLevel = [&] {
        // The ray comes from 5 in front of the figure at the present height of the eye and runs
        // back through it, so it follows the eye down when the figure crouches.
        const Vector3 origin{0, rig->cameraRoot->Position().y, 5};
        const auto hit = Engine::Physics::Raycast(origin, kBack, 10, LayerMask::Of(LayerManager::PlayerLayerServer));
        return hit ? hit->GetGameObject().Name() : "nothing";
    };
    Run(0.5);
    EXPECT_NEAR(rig->cameraRoot->Position().y, 1.65, 0.05);
    EXPECT_EQ(struckAtEyeLevel(), "Head");

    const Vector3 standingHips = Bone(HumanBodyBones::Hips).Position();
    state = EnumEntityState::Crouch;
    Run(0.5);
    EXPECT_NEAR(rig->cameraRoot->Position().y, 1.2, 0.08);
    // This has to be read before the next ray, since that query poses the skeleton and would move
    // the hips. The eye has already come down without any bone having moved.
    EXPECT_EQ(Bone(HumanBodyBones::Hips).Position(), standingHips) << "nobody has asked for the pose";
    EXPECT_EQ(struckAtEyeLevel(), "Head");
}

TEST_F(HumanoidRigTest, OnAServerTheEyeDoesNotDependOnWhetherAQueryPosedTheBodyFirst) {
    // A tick's queries come first in a frame: one near a figure poses its skeleton before the figure takes its new
    // look and turns toward its heading. The eye read after that must be the one of a twin that nobody asked about.
    LayerManager::ChangeLayersToServerRecursively(*figure);
    GameObject& twin = Spawn(R"({"extends": "Prefabs/Figures/Humanoid"})");
    // The ray below ends at x = 2, so the twin at x = 10 is never posed by it.
    twin.GetTransform().SetPosition({10, 0, 0});
    LayerManager::ChangeLayersToServerRecursively(twin);
    const Ref<HumanoidIK> twinRig = twin.GetComponentInChildren<HumanoidIK>();
    twinRig->SetUnarmed();
    const auto eyeOf = [](const HumanoidIK& humanoid) {
        // Taken relative to the figure's own root, so the 10 units between the two figures drop
        // out of the comparison.
        return humanoid.GetGameObject().Root().GetTransform().InverseTransformPoint(humanoid.cameraRoot->Position());
    };

    float largest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        ASSERT_TRUE(Engine::Physics::Raycast({-2, 1.5f, 0}, kRight, 4, LayerMask::Of(LayerManager::PlayerLayerServer)));
        // The heading turns by 4 degrees a frame, almost a full circle in 90 frames, so an eye
        // read from a stale pose would show up as a difference.
        look = {10, static_cast<float>(frame * 4)};
        for (HumanoidIK* each : {rig.Get(), twinRig.Get()})
            each->SetInputs(1, 0, look, static_cast<int>(state), aiming, false, false);
        Step();
        largest = std::max(largest, Distance(eyeOf(*rig), eyeOf(*twinRig)));
    }
    EXPECT_LT(largest, 1e-4f);
}

// Every transform of a server's figure, frame by frame, as a hash of its bits: unarmed, punching and holding a gun,
// walking every way, crouching and running, with fades between them, and posed both before the eye is read (by a
// query) and after it. Any change to what the clips, the layers or the goals make of a bone shows here. After a
// change to the figure's clips, its controller or the rig, print the value again.
TEST_F(HumanoidRigTest, OnAServerEveryPoseComesOutAsItAlwaysHas) {
    constexpr std::uint64_t kExpected = 0x68a958b81e6339a3;
    LayerManager::ChangeLayersToServerRecursively(*figure);
    std::uint64_t hash = 14695981039346656037u;
    // Works on the bits and not on the value, so a difference in the last digit changes the
    // result, and so does the order in which values are mixed in.
    const auto mix = [&](float value) { hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211u; };
    // A lambda can't call itself by name, so it is handed to itself as an argument. Parents are
    // mixed before their children, and children in their order, so reordering bones changes the
    // hash too.
    const auto mixAll = [&](const auto& self, const Transform& transform) -> void {
        const Vector3 position = transform.LocalPosition();
        const Quaternion rotation = transform.LocalRotation();
        for (const float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w})
            mix(value);
        for (int child = 0; child < transform.ChildCount(); ++child) self(self, transform.Child(child));
    };
    const auto play = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const float turn = static_cast<float>(frame) * 0.05f;
            look = {15 * std::sin(turn * 0.7f), static_cast<float>(frame * 3)};
            // Even frames are posed by a query before the new input arrives, odd ones by hand
            // after the step. The hash thus covers both orders.
            if (frame % 2 == 0)
                Engine::Physics::Raycast({-2, 1.5f, 0}, kRight, 4, LayerMask::Of(LayerManager::PlayerLayerServer));
            rig->SetInputs(std::cos(turn), std::sin(turn), look, static_cast<int>(state), aiming, false, false);
            Step();
            if (frame % 2 == 1) rig->animator->PoseBones();
            mixAll(mixAll, figure->GetTransform());
            const Vector3 eye = rig->cameraRoot->Position();
            for (const float value : {eye.x, eye.y, eye.z}) mix(value);
        }
    };

    // The lengths and order of these phases are part of the expected value, as each pose fades out
    // of the one before. Equip runs a second of frames that are not hashed themselves but shape
    // those that follow.
    play(60);
    rig->Punch(false);
    play(40);
    rig->Punch(true);
    state = EnumEntityState::Crouch;
    play(60);
    Equip(Asset<ItemGun>("Items/Carbine"));
    state = EnumEntityState::None;
    play(60);
    aiming = true;
    state = EnumEntityState::Run;
    play(60);
    aiming = false;
    state = EnumEntityState::Crouch;
    play(40);
    rig->SetUnarmed();
    state = EnumEntityState::None;
    play(40);
    // Compared as text, so that a failure prints the new value in the form in which the constant
    // is written.
    EXPECT_EQ(fmt::format("0x{:016x}", hash), fmt::format("0x{:016x}", kExpected));
}

// A server poses its figures only when a query needs them, a client every frame. Asked, the server's figure must stand
// as the client's does: the eye, the hands on the gun, every hit box.
TEST_F(HumanoidRigTest, OnAServerAFigurePosedWhenAskedStandsAsOnAClient) {
    // Spawned where the first figure stands and given the same inputs, so world positions can be
    // compared directly.
    GameObject& twin = Spawn(R"({"extends": "Prefabs/Figures/Humanoid"})");
    LayerManager::ChangeLayersToServerRecursively(twin);
    const Ref<HumanoidIK> server = twin.GetComponentInChildren<HumanoidIK>();
    server->SetUnarmed();
    float largest = 0;
    const auto compare = [&](const auto& self, const Transform& client, const Transform& copy) -> void {
        // Positions are enough for most errors of rotation too, since a wrongly turned bone
        // displaces the children attached to it.
        largest = std::max(largest, Distance(client.Position(), copy.Position()));
        // The client's figure has its footsteps as a last child besides.
        for (int child = 0; child < copy.ChildCount(); ++child) self(self, client.Child(child), copy.Child(child));
    };
    const auto play = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const float turn = static_cast<float>(frame) * 0.05f;
            look = {15 * std::sin(turn * 0.7f), static_cast<float>(frame * 3)};
            for (HumanoidIK* each : {rig.Get(), server.Get()})
                each->SetInputs(std::cos(turn), std::sin(turn), look, static_cast<int>(state), aiming, false, false);
            Step();
            // No query comes near in this test, so the pose is requested by hand before the
            // figures are compared.
            server->animator->PoseBones();
            compare(compare, figure->GetTransform(), twin.GetTransform());
        }
    };
    const auto both = [&](const auto& action) {
        for (HumanoidIK* each : {rig.Get(), server.Get()}) action(*each);
    };

    play(60);
    both([](HumanoidIK& each) { each.Punch(true); });
    state = EnumEntityState::Crouch;
    play(40);
    const Asset<ItemGun> carbine("Items/Carbine");
    both([&](HumanoidIK& each) {
        const auto view = Instantiate(carbine->itemPrefab, each.itemHolder).GetComponent<ItemGunBehaviour>();
        // The twin was moved to the server's layers before it had a gun, so a gun added later has
        // to be moved separately.
        if (&each == server.Get()) LayerManager::ChangeLayersToServerRecursively(view->GetGameObject());
        const ItemSlot slot{view, {}};
        each.SetEquipItem(&slot);
        view->ThisItem = carbine.Get();
    });
    state = EnumEntityState::None;
    play(40);
    aiming = true;
    play(40);
    aiming = false;
    state = EnumEntityState::Run;
    play(40);
    // Each figure gets a routine of its own, as a routine belongs to the rig that made it.
    both([](HumanoidIK& each) { each.StartRoutine(each.Reload()); });
    play(60);
    EXPECT_LT(largest, 1e-5f);
}

TEST_F(HumanoidRigTest, TheEyeNeverLeansFarEnoughToSeeThroughAWall) {
    constexpr float kInsideTheCapsule = 0.32f;
    const Asset<ItemGun> carbine("Items/Carbine");
    Equip(carbine);
    forward = 1;
    for (const auto stance : {EnumEntityState::None, EnumEntityState::Crouch, EnumEntityState::Run}) {
        for (const float pitch : {-75.0f, 0.0f, 75.0f}) {
            state = stance;
            look.x = pitch;
            Run(0.5);
            // The height is dropped, which leaves the eye's distance from the figure's axis. It is
            // checked after half a second in each of nine combinations of stance and pitch, moving
            // forward all the while.
            EXPECT_LT(Length(Flat(rig->cameraRoot->Position())), kInsideTheCapsule) << pitch;
        }
    }
}

TEST_F(HumanoidRigTest, TheHeadIsHiddenOnlyFromACameraInsideIt) {
    // The camera begins at the camera root itself, inside the head. Moved back by 1.5 it must show
    // the head, and returned to zero hide it again, so the choice follows the camera's place from
    // frame to frame.
    Transform& camera = GameObject::Create("Camera", rig->cameraRoot).AddComponent<Engine::Camera>().GetTransform();
    rig->UpdateViewMode(true);
    Run(0.1);
    EXPECT_FALSE(FindMaterial("head"));
    camera.SetLocalPosition({0, 0, -1.5f});
    Run(0.1);
    EXPECT_TRUE(FindMaterial("head"));
    camera.SetLocalPosition(kZero);
    Run(0.1);
    EXPECT_FALSE(FindMaterial("head"));
    // The camera is still inside the head here; with the view mode off the head shows regardless.
    rig->UpdateViewMode(false);
    Run(0.1);
    EXPECT_TRUE(FindMaterial("head"));
}

TEST_F(HumanoidRigTest, NewClothesFollowTheBodyAndKeepItsColour) {
    constexpr Color kRed{1, 0, 0};
    rig->SetTeamColor(kRed);
    const auto outfit = Spawn(R"({"model": "Models/Figures/Humanoid"})").FindDeep("Mesh");
    // Renaming one bone of the outfit leaves it without a partner in the body. That bone must stay
    // empty and be logged once, while the others are still bound.
    outfit->Root().FindDeep("RightFoot")->SetName("Hoof");
    rig->DestroyClothes();
    rig->AddClothes(*outfit);
    // The outfit is destroyed right after use, so the clothes must hang on the body's bones and
    // keep nothing of the outfit's skeleton. The colour was set before they existed and has to be
    // carried over to them.
    Destroy(outfit->Root());
    Run(0.1);

    ASSERT_EQ(rig->GetAllSkinnedMeshRenderers().size(), 1);
    const auto& bones = rig->GetAllSkinnedMeshRenderers()[0]->bones;
    EXPECT_EQ(std::ranges::count_if(bones, [](const auto& bone) { return !bone; }), 1);
    EXPECT_EQ(log.Count("Unable to map bone Hoof to target skeleton"), 1);
    EXPECT_EQ(FindMaterial("team")->color, kRed);
}

TEST_F(HumanoidRigTest, TheClothingManagerIsReadyOnceABaseGarmentIsBound) {
    // The mesh gets this name and the figure a Clothes child before the manager is added, so that
    // it finds both when it starts.
    figure->FindDeep("Mesh")->SetName("remesh_4_combined_Remeshed_LOD1");
    GameObject::Create("Clothes", figure->GetTransform());
    auto& wardrobe = figure->AddComponent<ClothingManager>();
    Run(0.1);
    GameObject& garment = Spawn(R"({"model": "Models/Figures/Zombie"})");
    // The same garment is equipped under two paths, so the path alone makes the difference: a hat
    // leaves the figure naked, trousers do not.
    wardrobe.EquipClothing(garment, "Characters/Clothing/Hat");
    EXPECT_EQ(garment.GetComponentInChildren<SkinnedMeshRenderer>()->bones[0], &Bone(HumanBodyBones::Hips));
    EXPECT_FALSE(wardrobe.IsNotNaked());
    wardrobe.EquipClothing(garment, "Characters/Clothing/Pantalones/Male");
    EXPECT_TRUE(wardrobe.IsNotNaked());
}

TEST_F(HumanoidRigTest, AVoiceWaitsAfterASilentAttemptToo) {
    // The wait between cries lies between 2 and 3 seconds. The attempt without a source plays
    // nothing but starts the wait, so 1.9 seconds later a cry is refused. At 1.9 + 1.2 = 3.1
    // seconds it plays, which also shows that the refusal did not start the wait again.
    AudioPlaySystem voice("cries", 2, 3, {Asset<Engine::AudioClip>("Sounds/Hurt")});
    EXPECT_FALSE(voice.TryPlayAudioClip(nullptr));
    Run(1.9);
    EXPECT_FALSE(voice.TryPlayAudioClip(rig->GetAudioSource()));
    Run(1.2);
    EXPECT_TRUE(voice.TryPlayAudioClip(rig->GetAudioSource()));
}

TEST_F(HumanoidRigTest, AnIncompleteRigSaysWhatIsMissingAndCarriesOn) {
    // The errors are announced before the rig is spawned, since it reports the missing parts as it
    // starts.
    for (const char* part : {"animator", "pivot", "AudioSource", "rightEyeTransform", "Camera Root", "RightHandIK",
                             "LeftHandIK", "ShutterIK", "Item Holder", "LookAt"})
        log.ExpectError(std::string("failed to get ") + part);
    // Replaces the fixture's rig by one without any of its parts, and Run drives this one from
    // here on. The calls below have nothing to check: they must merely get through.
    rig = Spawn(R"({"HumanoidIK": {}})").GetComponent<HumanoidIK>();
    rig->Punch(false);
    rig->SetEquipItem(nullptr);
    rig->StartRoutine(rig->Reload());
    Run(0.1);
}

TEST_F(HumanoidRigTest, EveryOtherFigurePlaysAllItsStates) {
    Spawn(R"({"extends": "Prefabs/Figures/Zombie"})").GetComponentInChildren<HumanoidIK>()->Punch(false);
    for (const char* name : {"Deer", "Boar", "Wolf", "Werewolf"}) {
        const Asset<Template> creature(std::string("Prefabs/Figures/") + name);
        const auto animator = Instantiate(creature).GetComponent<Engine::Animator>();
        for (const char* stateName : {"Idle", "Walk", "Run", "Attack1", "Attack2", "Attack3"}) {
            // Each creature has to know all six states by these names; two steps then let the
            // state actually play.
            EXPECT_TRUE(animator->Play(stateName));
            Step(2);
        }
    }
}

}  // namespace
}  // namespace Torvane
