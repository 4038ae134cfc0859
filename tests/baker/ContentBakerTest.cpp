/*
 * Bakes small source folders into a temporary output folder and checks the report, the manifest
 * and the files that come out. The fixture owns both folders, so a test can change a source or
 * delete an output between bakes and see what is made again. The map tests then mount the output
 * and read the baked scene and terrain back through the content library, as a consumer of the
 * content would.
 */
#include "baker/ContentBaker.h"

#include "engine/base/Files.h"
#include "engine/content/TerrainData.h"
#include "support/TestSupport.h"

namespace Torvane::Baker {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ContentBakerTest : public Testing::EngineTest {
protected:
    ContentBakerTest() { Put("Shapes/Palette.shape", "material 'matte'"); }

    void Put(std::string_view path, std::string_view text) { Files::Write(sources / path, text); }
    // A changed version makes everything bake again, even where no source has changed.
    BakeReport Bake(const std::string& version = "1") { return BakeContent(sources.Path(), output.Path(), version); }
    Json Manifest() { return Json::Parse(Files::ReadText(output / "manifest.json")); }

    Testing::TempFolder sources;
    Testing::TempFolder output;
};

TEST_F(ContentBakerTest, BakesAgainOnlyWhatAChangeTouches) {
    Put("Shapes/Kit.shape", "let size = 1");
    Put("Models/Crate.shape", "use 'Kit'; box size");
    Put("Models/Ball.shape", "sphere 1");
    Put("Scenes/Init.json", "{} // A comment.");
    // The crate, the ball and the scene count; the shapes under Shapes are only ingredients.
    EXPECT_EQ(Bake().baked, 3);
    EXPECT_EQ(Manifest()["files"]["Init"], Json("Init.json"));
    EXPECT_EQ(Bake().baked, 0);

    // Only the crate uses the kit, so the ball must be left alone.
    Put("Shapes/Kit.shape", "let size = 2");
    EXPECT_EQ(Bake().baked, 1);
    Files::Remove(output / "Models/Ball.glb");
    EXPECT_EQ(Bake().baked, 1);
    EXPECT_EQ(Bake("2").baked, 3);

    Files::Remove(sources / "Models/Ball.shape");
    Put("Models/Crate.glb", "hand-made");
    // The version stays at 2, so what changes now comes from the sources alone. The crate's .shape
    // is still there, but the finished .glb takes precedence without counting as a clash, and the
    // ball's output goes away with its source.
    EXPECT_THAT(Bake("2").errors, IsEmpty());
    EXPECT_EQ(Files::ReadText(output / "Models/Crate.glb"), "hand-made");
    EXPECT_FALSE(Files::Exists(output / "Models/Ball.glb"));
    EXPECT_FALSE(Manifest()["files"].Has("Models/Ball"));
}

TEST_F(ContentBakerTest, FaultySourcesAreReportedEveryTimeAndSpareTheRest) {
    Put("Broken.json", "{");
    Put("Init.json", "{}");
    Put("Scenes/Init.json", "{}");
    Put("Stray.txt", "");
    // The second run shows that a failure is not remembered as done, which would silence its
    // error. ElementsAre also fixes the number and order of the errors.
    for (int run = 0; run < 2; ++run) {
        EXPECT_THAT(Bake().errors, ElementsAre(HasSubstr("Broken.json: "), HasSubstr("is also made by Init.json"),
                                               HasSubstr("Stray.txt: not a known kind")));
    }
    EXPECT_TRUE(Manifest()["files"].Has("Init"));
}

TEST_F(ContentBakerTest, AMapBecomesAReproduciblePack) {
    Put("Models/Tree.shape", "box 1");
    Put("Maps/Isle.shape", R"(
        terrain 64 cell=2 solid="Grass"
        hill 20 6 at=10,0,0
        navigation -32,-1,-32 32,9,32 cell=.5
        ground at=10,0,0 { object "Top" tag="Respawn" yaw=90 { object "Ahead" at=0,0,2 { component "Light" color="#FF0000" } } }
        clear 32,16 square=1 at=0,0,16
        clear 16,32 square=1 at=-16,0,0 for="game"
        scatter 40 30 { tree "Models/Tree" }
        scatter 12 30 kind="game" { object "Game" }
        repeat 3 step=20,0,0 { prop "rock" stream=1 at=-20,0,0 { box 1 solid="Concrete" } })");
    ASSERT_THAT(Bake().errors, IsEmpty());
    const Json manifest = Manifest();
    // The new version forces a second real bake; with the old one the work would be skipped and
    // the manifests would match trivially.
    Bake("2");
    EXPECT_EQ(Manifest(), manifest);

    ContentLibrary& content = ContentLibrary::Current();
    content.Mount(output.Path());
    ASSERT_TRUE(content.IsInstalled(*content.PackOf("Scene Isle")));
    const Json top = content.ReadJson("Scene Isle")["children"].At(0);
    // The ground statement lifts the object by the terrain's height, here the hill's peak of 6 at
    // its centre.
    EXPECT_TRUE(Testing::Near(FromJson<Vector3>(top["position"]), {10, 6, 0}));
    // Stored relative to its parent, so the parent's yaw of 90 does not show in the numbers.
    EXPECT_TRUE(Testing::Near(FromJson<Vector3>(top["children"].At(0)["position"]), {0, 0, 2}));
    // The rocks stand at x = -20, 0 and 20, and two of the three fall into this chunk.
    EXPECT_EQ(content.ReadJson("Maps/Isle/Snapshot")["chunks"].At(1)["objects"].Items().size(), 2);
    EXPECT_THAT(content.ReadJson("Maps/Isle/Props/rock")["children"].At(0)["name"].AsString(), HasSubstr("rock"));

    const Asset<TerrainData> terrain("Maps/Isle/Terrain");
    EXPECT_EQ(terrain->trees.size(), 40);
    for (const TreeInstance& tree : terrain->trees) {
        EXPECT_NEAR(tree.position.y, terrain->HeightAt(tree.position.x, tree.position.z), 1e-4);
        // Tree positions count from the terrain's corner at -32, so 34 is z = 2 in the world. The
        // clearing begins at z = 0, which leaves a margin of 2.
        EXPECT_LT(tree.position.z, 34) << "the northern half was cleared";
    }
    EXPECT_TRUE(std::ranges::any_of(terrain->trees, [](const TreeInstance& tree) { return tree.position.x < 30; }))
        << "the western half was cleared of game alone";
    int game = 0;
    const Json scene = content.ReadJson("Scene Isle");
    for (const Json& child : scene["children"].Items()) {
        if (child["name"].Or("") != "Game") continue;
        ++game;
        // Objects in the scene use world coordinates, unlike the trees, so the same margin of 2
        // reads as -2 and 2 here.
        const Vector3 place = FromJson<Vector3>(child["position"]);
        EXPECT_GT(place.x, -2) << "the western half was cleared of game";
        EXPECT_LT(place.z, 2) << "the northern half was cleared of everything";
    }
    EXPECT_EQ(game, 12);
}

// A clearing of a kind that no scatter after it spreads keeps nothing away, as when the kind is misspelt.
TEST_F(ContentBakerTest, AClearingNamesAKindThatIsScatteredAfterIt) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(clear 8 for="gmae"; scatter 4 30 kind="game" { object "Game" })", "clear for=\"gmae\" keeps away"},
        {R"(scatter 4 30 kind="game" { object "Game" }; clear 8 for="game")", "clear for=\"game\" keeps away"},
        {R"(clear 8 for=""; scatter 4 30 { object "Game" })", "a kind of scatter needs a name"},
        {R"(clear 8 for=3; scatter 4 30 { object "Game" })", "expected a text"},
    };
    for (const auto& [source, message] : cases) {
        // The same map is overwritten for each case, so a bake sees one faulty source and must
        // report exactly one error.
        Put("Maps/Glade.shape", fmt::format("terrain 64 cell=2 solid=\"Grass\"\n{}", source));
        EXPECT_THAT(Bake().errors, ElementsAre(AllOf(HasSubstr("Glade.shape"), HasSubstr(message)))) << source;
    }
}

TEST_F(ContentBakerTest, GrassKeepsToTheEdgesOfRoads) {
    Put("Maps/Lane.shape", R"(
        terrain 64 cell=4 solid="Grass"
        road -32,-13 32,-13 width=7
        road -32,10 32,10 width=4.5)");
    ASSERT_THAT(Bake().errors, IsEmpty());
    ContentLibrary::Current().Mount(output.Path());
    const Asset<TerrainData> terrain("Maps/Lane/Terrain");
    // Across each road, from one verge to the other, at several places along it; the terrain's corner is at -32.
    const struct {
        float middle, half;
    } roads[] = {{-13, 3.5f}, {10, 2.25f}};
    for (const auto& [middle, half] : roads) {
        for (float x = -20; x <= 20; x += 1.3f) {
            // Samples lie .6 outside and .4 inside each edge, much finer than the terrain's cell
            // of 4. For the first road, -3.5 - .6 is off the road and must have grass of at least
            // .5, while -3.5 + .4 is on it and must have less.
            for (const float across : {-half - 0.6f, -half + 0.4f, 0.0f, half - 0.4f, half + 0.6f}) {
                const float grass = terrain->GrassAt(x + 32, middle + across + 32);
                EXPECT_EQ(grass >= 0.5f, std::abs(across) > half) << x << ", " << middle + across << ": " << grass;
            }
        }
    }
    // At z = -1.5 the nearer road edge, at -9.5, is 8 away, so the grass must be full and not
    // merely above the threshold.
    EXPECT_EQ(terrain->GrassAt(32, 32 - 1.5f), 1) << "away from both";
}

}  // namespace
}  // namespace Torvane::Baker
