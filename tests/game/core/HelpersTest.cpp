/*
 * Tests the game's shared helpers: address checks, searches in the object tree, layers, the
 * loading overlay, skins and the hit marker sound. Each test builds the few objects it needs from
 * JSON, and registers classes or mounts content first where its objects depend on them. Work that
 * finishes later is given a few steps before the result is read.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/Registration.h"
#include "game/core/LayerManager.h"
#include "game/core/Utils.h"
#include "game/core/app/AsyncSceneLoading.h"
#include "game/core/app/Settings.h"
#include "game/core/content/AssetsManager.h"
#include "game/core/content/SkinManager.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using HelpersTest = EngineTest;

TEST_F(HelpersTest, EmailAddresses) {
    for (const char* good : {"a@b.c", "A.b+c_d-e@Host-1.co.uk"}) EXPECT_TRUE(Utils::IsEmailValid(good)) << good;
    // Each of these breaks one rule: a missing part, an empty label, a second @, a space, or a
    // trailing line break, which shows that the whole string has to match. An underscore is
    // accepted before the @ but not in the host.
    for (const char* bad : {"", "a.b", "a@b", "@b.c", "a@.c", "a@b.", "a@@b.c", "a b@c.d", "a@b.c\n", "a@b_c.d"})
        EXPECT_FALSE(Utils::IsEmailValid(bad)) << bad;
}

TEST_F(HelpersTest, ADirectChildComesBeforeADeeperOne) {
    const GameObject& root = Spawn(R"({"children": [{"name": "A", "children": [{"name": "X"}]}, {"name": "X"}]})");
    // Comparing the parent tells the two apart. A search that went down into A first would return
    // the deeper X, whose parent is A.
    EXPECT_EQ(Utils::FindDeepChild(root.GetTransform(), "X")->GetGameObject().Parent(), &root);
}

TEST_F(HelpersTest, AServerCopyMovesToItsOwnLayersAndLosesSightAndSound) {
    using namespace LayerManager;
    // The item is inactive, which shows that the change reaches inactive children as well.
    GameObject& root = Spawn(R"({"children": [{"name": "Item", "active": false}, {"name": "Local"}]})");
    root.SetLayer(PostProcessingLayer);
    root.Find("Item")->SetLayer(ItemLayer);
    root.Find("Local")->SetLayer(PlayerLocalLayer);
    // These references test false once their components are gone, which is how the last check sees
    // the removal after a step.
    const Ref<Engine::Component> mesh = root.Find("Item")->AddComponent<Engine::MeshRenderer>();
    const Ref<Engine::Component> sound = root.AddComponent<Engine::AudioSource>();

    ChangeLayersToServerRecursively(root);
    Step();
    EXPECT_EQ(root.Layer(), PostProcessingServerLayer);
    EXPECT_EQ(root.Find("Item")->Layer(), ItemServerLayer);
    // The local player's layer has no server counterpart in this test and must be left as it was.
    EXPECT_EQ(root.Find("Local")->Layer(), PlayerLocalLayer);
    EXPECT_FALSE(mesh || sound);
}

TEST_F(HelpersTest, TheLayerNumbersAreThoseOfTheContent) {
    using namespace LayerManager;
    // The names are looked up in the mounted content, so this has to come first. The test then
    // holds the constants in the code to the numbers in the content.
    Engine::ContentLibrary::Current().Mount();
    EXPECT_EQ(LayerMask::Named({playerLayerNameServer, postProcessingLayerNameServer}), serverBulletHitLayerMask);
    EXPECT_EQ(LayerMask::Named({playerLayerNameClient, postProcessingLayerNameClient}), clientBulletHitLayerMask);
    const Engine::Layers& layers = Engine::Layers::Current();
    EXPECT_EQ(layers.Find(itemLayerNameClient), ItemLayer);
    EXPECT_EQ(layers.Find(itemLayerNameServer), ItemServerLayer);
    EXPECT_EQ(layers.Find(playerLocalLayerName), PlayerLocalLayer);
    EXPECT_EQ(layers.Find(ignoreCollisionLayerName), IgnoreCollisionLayer);
}

TEST_F(HelpersTest, TheLoadingOverlayShowsWholePercentsAndAMapJoinsOrReplacesTheScenes) {
    RegisterEverything(Engine::Registry::Current());
    Engine::ContentLibrary& content = Engine::ContentLibrary::Current();
    content.Mount();
    content.Add("Scene Tiny", R"({"name": "Tiny", "children": [{"name": "Rock"}]})");
    AsyncSceneLoading& loading = *Spawn(R"({"extends": "UI/Loading"})").GetComponent<AsyncSceneLoading>();
    Step();
    const GameObject& captions = *loading.GetGameObject().Find("Background/Progress/Captions");
    const auto shown = [&](std::string_view name) {
        return captions.Find(name)->GetComponent<Engine::Text>()->GetText();
    };
    const auto overlayUp = [&] { return loading.GetGameObject().Find("Background")->IsActiveSelf(); };
    EXPECT_FALSE(overlayUp());

    // Fractions are cut, not rounded: 0.509 shows 50. Yet 0.53f is stored as about 0.52999997 and
    // must still show 53, so cutting the bare product would be risky.
    const std::pair<float, std::string_view> percents[] = {
        {0.53f, "Loading 53%"}, {0.504f, "Loading 50%"}, {0.509f, "Loading 50%"}, {1, "Loading 100%"}};
    for (const auto& [fraction, text] : percents) {
        loading.UpdateUI(fraction);
        EXPECT_EQ(shown("Text Loading"), text) << fraction;
    }
    loading.SetAssetsDownloadProgress(99, "Packs");
    EXPECT_TRUE(overlayUp());
    EXPECT_EQ(shown("Text Loading"), "Loading 99%");
    EXPECT_EQ(shown("Text Info"), "Packs");
    // The special value takes the overlay down again, whatever progress was shown before.
    loading.SetAssetsDownloadProgress(AsyncSceneLoading::kHideOverlay, "");
    EXPECT_FALSE(overlayUp());

    // Loads the small scene for one combination of roles and returns how many scenes are loaded
    // afterwards. Three steps have to be enough for the load to end and the overlay to go.
    const auto load = [&](bool isServer, bool isSinglePlayer) {
        loading.LoadSceneAddressable("Tiny", isServer, isSinglePlayer);
        Step(3);
        EXPECT_FALSE(overlayUp());
        return Engine::Scenes::Current().Loaded().size();
    };
    const std::size_t before = Engine::Scenes::Current().Loaded().size();
    EXPECT_EQ(load(false, true), before + 1) << "the client of single player adds its copy";
    // Outside single player a load replaces everything, so one scene remains. The client's copy
    // then joins it and makes two, and a server's load brings the count back to one.
    EXPECT_EQ(load(false, false), 1);
    EXPECT_EQ(load(false, true), 2);
    EXPECT_EQ(load(true, false), 1);
    // Not done through the lambda, because that expects the overlay to be gone, whereas here the
    // server's part ends at 50 percent and its client is still to come.
    loading.LoadSceneAddressable("Tiny", true, true);
    Step(3);
    EXPECT_EQ(Engine::Scenes::Current().Loaded().size(), 1) << "the server of single player loads first";
    EXPECT_EQ(shown("Text Loading"), "Loading 50%") << "and leaves the other half to its client";

    Settings::GetInstance().IsServer = true;
    loading.UpdateUI(0.42f);
    // The text is blanked so that anything written by the load below would show.
    captions.Find("Text Loading")->GetComponent<Engine::Text>()->SetText("");
    EXPECT_EQ(load(true, false), 1);
    EXPECT_EQ(shown("Text Loading"), "") << "a dedicated server draws no progress";
}

TEST_F(HelpersTest, SkinsAreRegisteredOnceAndLoadTheirModelsOnRequest) {
    RegisterCore(Engine::Registry::Current());
    Engine::ContentLibrary& content = Engine::ContentLibrary::Current();
    content.Add("Skins/A", R"({"type": "SkinWeapon", "skinID": 5, "skinName": "Gold", "hasHitEffect": true})");
    content.Add("Skins/B", R"({"type": "SkinCase", "skinID": 5, "skinName": "Twin"})");
    content.Add("Gold Model", "{}");
    Spawn(R"({"AssetsManager": {}})");
    // Both definitions claim ID 5. The error is announced before the manager is built, since
    // building it registers the skins.
    log.ExpectError("skin with name:Twin, id:5 was already registered");
    const SkinManager skins;
    EXPECT_EQ(skins.GetSkinByID(6), nullptr);
    // The first one registered keeps the ID. The cast to a reference would throw if a skin that is
    // no SkinWeapon had been kept.
    const auto& gold = dynamic_cast<const SkinWeapon&>(*skins.GetSkinByID(5));

    std::vector<Asset<Template>> answers;
    const auto keep = [&answers](Asset<Template> answer) { answers.push_back(answer); };
    gold.GetKillCreate(keep);
    ASSERT_EQ(answers.size(), 1) << "it has none, and says so at once";
    gold.GetModel(keep);
    gold.GetModel(keep);
    // The skin claims a hit effect but no such content was added, so the request logs an error and
    // is answered with an empty asset.
    log.ExpectError("Gold Hit Effect");
    gold.GetHitEffect(keep);
    Step(2);
    // No step follows this request, so a model that is already loaded must be handed over at once.
    // That is the fifth answer in the list below.
    gold.GetModel(keep);

    const Asset<Template> model("Gold Model");
    EXPECT_EQ(answers, (std::vector<Asset<Template>>{{}, model, model, {}, model}));
}

TEST_F(HelpersTest, HitsInOneFrameMakeOneHitMarkerSound) {
    RegisterCore(Engine::Registry::Current());
    Engine::Audio::Current().OpenLoopback();
    Engine::ContentLibrary::Current().Add(
        "Beep", Engine::AsText(Engine::AudioClip{44100, std::vector<std::int16_t>(4410, 8000)}.ToWav()), ".wav");
    AssetsManager& assets = *Spawn(R"({"AssetsManager": {"clipHitmarker": "Beep"}})").GetComponent<AssetsManager>();
    // Plays the marker several times within one frame and returns the highest level on the left.
    // It renders ten times as many frames as the clip has samples, so the sound has run out before
    // the next measurement.
    const auto loudness = [&](int hits) {
        for (int hit = 0; hit < hits; ++hit) assets.PlayHitMarker();
        Step();
        float peak = 0;
        for (const Vector2& frame : Engine::Audio::Current().Render(44100)) peak = std::max(peak, frame.x);
        return peak;
    };
    const float once = loudness(1);
    EXPECT_GT(once, 0.1f);
    // Eight sounds laid over each other would be far louder than one; the peak may differ by only
    // one percent.
    EXPECT_NEAR(loudness(8), once, once / 100) << "the pellets of one shot";
    EXPECT_NEAR(loudness(1), once, once / 100) << "the next shot";
}

}  // namespace
}  // namespace Torvane::Testing
