/*
 * Feeds small texts and damaged files to the content library and checks the objects, values or
 * errors that come out. The fixture registers its own component and asset types, then adds a key
 * and a door that other templates extend. Adding a bad text raises nothing by itself; the error
 * comes when the asset is fetched, so that is where the tests catch it.
 */
#include <filesystem>

#include "engine/base/Files.h"
#include "engine/content/Localisation.h"
#include "engine/content/Model.h"
#include "engine/content/Preferences.h"
#include "engine/content/TerrainData.h"
#include "engine/scene/Registry.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::HasSubstr;

struct Key : DataAsset {
    static void Describe(Fields<Key>& fields) {
        fields("teeth", &Key::teeth);
        fields("spare", &Key::spare);
    }

    std::uint8_t teeth = 0;
    Asset<Key> spare;
};

struct MasterKey final : Key {};

struct Lock : Component {
    static void Describe(Fields<Lock>& fields) {
        fields("delay", &Lock::delay);
        fields("key", &Lock::key);
        fields("bolts", &Lock::bolts);
        fields("twin", &Lock::twin);
    }
    // Kept to show that references from the JSON are filled in before Awake runs.
    void Awake() override { boltsAtAwake = bolts.size(); }

    float delay = 1;
    Asset<Key> key;
    std::vector<Ref<Transform>> bolts;
    Ref<Lock> twin;
    std::size_t boltsAtAwake = 0;
};

/// Notes its object's name at each update.
struct Roll final : Component {
    // The list is a service of the runtime, so the Rolls of a test share it and leave their names
    // in update order.
    void Update() override { Runtime::Current().Service<std::vector<std::string>>().push_back(Name()); }
};

class ContentTest : public EngineTest {
protected:
    ContentTest() {
        // JSON names types and components by these strings, so they are registered before a text
        // that uses them is fetched. The spare of the brass key is that key itself, which loading
        // must survive.
        Registry::Current().Add<Key>("Key");
        Registry::Current().Add<MasterKey>("MasterKey");
        Registry::Current().Add<Lock>("Lock");
        Registry::Current().Add<Roll>("Roll");
        content.Add("Keys/Brass", R"({"type": "MasterKey", "teeth": 5, "spare": "Keys/Brass"})");
        content.Add("Door", R"({"tag": "Door", "Lock": {"delay": 2, "key": "Keys/Brass", "bolts": ["Bolt"]},
                                "children": [{"name": "Leaf", "children": [{"name": "Bolt"}]}]})");
    }

    ContentLibrary& content = ContentLibrary::Current();
};

TEST_F(ContentTest, TemplatesExtendAndPatchAndCopiesPointIntoThemselves) {
    // Front names a twin that is listed after it, so references can only be settled once the
    // children exist. Back replaces the delay but keeps the bolts, and its patch reaches a nested
    // object by path. A null takes the component off Arch.
    content.Add("Hall", R"({"children": [
        {"extends": "Door", "name": "Front", "Lock": {"twin": "Back"}},
        {"extends": "Door", "name": "Back", "Lock": {"delay": 9}, "patch": {"Leaf/Bolt": {"position": [0, 3, 0]}}},
        {"extends": "Door", "name": "Arch", "Lock": null}]})");
    const GameObject& hall = Instantiate(Asset<Template>("Hall"), {10, 0, 0}, kIdentity);

    const Ref<Lock> front = hall.Find("Front")->GetComponent<Lock>();
    const Ref<Lock> back = hall.Find("Back")->GetComponent<Lock>();
    EXPECT_EQ(front->twin, back);
    EXPECT_EQ(front->delay, 2);
    EXPECT_EQ(back->delay, 9);
    EXPECT_EQ(back->boltsAtAwake, 1u);
    // The hall's 10 along x and the patch's 3 along y add up, which also shows that the bolt is
    // this copy's own and not Front's.
    EXPECT_TRUE(Near(back->bolts[0]->Position(), {10, 3, 0}));
    EXPECT_EQ(back->key->spare->teeth, 5);
    EXPECT_FALSE(hall.Find("Arch")->GetComponent<Lock>());
}

TEST_F(ContentTest, ASceneUpdatesInFileOrder) {
    // Gate's Roll is written after its children, yet Gate comes before Bell: an object updates
    // before its children, and siblings go in the order of the text.
    content.Add("Yard", R"({"children": [{"name": "Gate", "children": [{"name": "Bell", "Roll": {}}], "Roll": {}},
                                         {"extends": "Door", "name": "Arch", "Roll": {}}]})");
    LoadScene("Yard");
    Step(2);
    EXPECT_THAT(runtime.Service<std::vector<std::string>>(), testing::ElementsAre("Gate", "Bell", "Arch"));
}

TEST_F(ContentTest, AMalformedTemplateNamesItsFileAndTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": )", "parse error"},
        {R"({"Latch": {}})", "unknown component \"Latch\""},
        {R"({"Lock": {"dealy": 1}})", "unknown field \"dealy\""},
        {R"({"Lock": {"delay": "soon"}})", "delay: expected a number"},
        {R"({"Lock": {"twin": "Nobody"}})", "\"Nobody\""},
        {R"({"Lock": {"key": "../../etc/passwd"}})", "unknown content key"},
        {R"({"layer": "Attic"})", "unknown layer \"Attic\""},
        {R"({"postion": [0, 0, 0]})", "unknown member \"postion\""},
        {R"({"extends": "Door", "patch": {"Knob": {}}})", "\"Knob\""},
        {R"({"extends": "Bad"})", "extends itself"},
    };
    // The cases share one key, so each Add has to replace the text before it; the last case
    // extends that same key.
    for (const auto& [text, fault] : cases) {
        content.Add("Bad", text);
        EXPECT_THAT(ErrorOf([] { Asset<Template>("Bad").Get(); }), AllOf(HasSubstr("Bad.json"), HasSubstr(fault)));
    }
}

TEST_F(ContentTest, AMalformedModelNamesItsFile) {
    content.Add("Models/Crate", "glTF and then nothing", ".glb");
    content.Add("Ship", R"({"model": "Models/Crate"})");
    EXPECT_THAT(ErrorOf([] { Asset<Model>("Models/Crate").Get(); }),
                AllOf(HasSubstr("Crate.glb"), HasSubstr("not a binary glTF")));
    EXPECT_THAT(ErrorOf([] { Asset<Template>("Ship").Get(); }),
                AllOf(HasSubstr("Ship.json"), HasSubstr("Models/Crate.glb")));
}

TEST_F(ContentTest, AssetsAreSharedAndReleasingFreesOnlyTheUnused) {
    content.Add("Keys/Iron", R"({"type": "Key"})");
    const Asset<MasterKey> held("Keys/Brass");
    // A Ref does not keep its asset loaded and turns null once that is freed. The held Asset is
    // what keeps the brass key.
    const Ref<Key> unused = Asset<Key>("Keys/Iron").Get();
    // The iron key has the same prefix but is a plain Key, so it is left out here and refused as a
    // MasterKey below.
    EXPECT_EQ(Asset<MasterKey>::LoadAll("Keys/").size(), 1u);
    EXPECT_THROW(Asset<MasterKey>("Keys/Iron").Get(), Error);

    content.ReleaseUnused();
    EXPECT_FALSE(unused);
    EXPECT_EQ(Asset<Key>("Keys/Brass").Get(), held.Get());
}

TEST_F(ContentTest, DamagedPacksAndManifestsNameTheirFile) {
    const TempFolder folder;
    const auto mount = [&](std::string_view file) {
        Files::Write(folder / "manifest.json",
                     fmt::format(R"({{"packs": {{"Map": {{"file": "{}", "size": 4, "sha256": "{}",
            "files": {{"Map": "scene.json"}}}}}}}})",
                                 file, std::string(64, '0')));
        content.Mount(folder.Path());
    };
    EXPECT_THAT(ErrorOf([&] { mount("../map.zip"); }), AllOf(HasSubstr("manifest.json"), HasSubstr("leads out")));

    Files::Write(folder / "map.zip", "junk");
    mount("map.zip");
    // Mounting the bad pack raised nothing; its fault shows only in the load's error, after a
    // step.
    const auto load = LoadScene("Map");
    Step();
    EXPECT_THAT(load->GetError(), HasSubstr("map.zip: not a zip file"));
}

TEST_F(ContentTest, TerrainSurvivesItsFileAndACutOneIsRefused) {
    // The heights are two rows, 0 and 2, then 4 and 20. The middle of the cell is 3, the mean of 2
    // and 4, because the cell is two triangles split along that diagonal; a mean of all four would
    // be 6.5. A point outside takes the nearest edge, here the corner of 20.
    const TerrainData made{.resolution = 2, .cellSize = 10, .heights = {0, 2, 4, 20}, .colors = {{}, {}, {}, {}}};
    const Bytes file = made.Serialize({});
    content.Add("Whole", AsText(file), ".terrain");
    content.Add("Cut", AsText(file).substr(0, 30), ".terrain");
    EXPECT_FLOAT_EQ(Asset<TerrainData>("Whole")->HeightAt(5, 5), 3);
    EXPECT_FLOAT_EQ(Asset<TerrainData>("Whole")->HeightAt(99, 99), 20);
    EXPECT_THAT(ErrorOf([] { Asset<TerrainData>("Cut").Get(); }), HasSubstr("Cut.terrain"));
}

TEST_F(ContentTest, TermsFollowTheLanguageAndFallBackToEnglish) {
    content.Add("Localisation/Menu", R"({"PLAY": {"English": "Play", "Deutsch": "Spielen"}, "OK": {"English": "Ok"}})");
    // Gives Play before the change. The switch then appends Spielen, and Ok because that term has
    // no German text.
    std::string seen = Translate("PLAY");
    Localisation::Current().languageChanged.Subscribe(content, [&] { seen += Translate("PLAY") + Translate("OK"); });
    Localisation::Current().SetLanguage("Deutsch");
    EXPECT_EQ(seen, "PlaySpielenOk");
}

TEST_F(ContentTest, PreferencesLastArePrivateAndAMalformedFileIsKeptAside) {
    const std::string path = dataFolder / "preferences.json";
    // The broken file has to be in place before the preferences are first used below, so that
    // loading meets it.
    Files::Write(path, "{\"fov\": ");
    log.ExpectError(path);
    Preferences::Current().SetFloat("fov", 75);
    Preferences::Current().SetString("name", "Ann");
    Preferences::Current().Save();

    const Preferences reread;
    EXPECT_EQ(reread.GetFloat("fov"), 75);
    // A stored text asked for as a whole number gives the fallback.
    EXPECT_EQ(reread.GetInt("name", -1), -1);
    EXPECT_EQ(Files::ReadText(path + ".bad"), "{\"fov\": ");
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);
}

}  // namespace
}  // namespace Torvane::Testing
