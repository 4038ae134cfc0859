/*
 * Draws short shape sources and checks the geometry, node placement, error messages, skinning,
 * hidden-face removal and baked light that result. Drawing takes a source through the whole chain
 * in its constructor: interpret, bake light, build the model. It keeps the sketch and the model,
 * so a test can look at either stage, and a fault in the source surfaces as an error from the
 * construction.
 */
#include <map>

#include "baker/shape/Interpreter.h"
#include "baker/shape/LightBaker.h"
#include "baker/shape/ModelBuilder.h"
#include "support/TestSupport.h"

namespace Torvane::Baker {
namespace {

using Testing::ErrorOf;
using testing::HasSubstr;
using Testing::Near;

struct Drawing {
    explicit Drawing(const std::string& source) {
        const std::map<std::string, std::string> files{{"Shapes/Palette.shape", "material \"matte\""},
                                                       {"Shapes/Kit.shape", "define peg size=1 { box size }"},
                                                       {"a.shape", source}};
        // A path that is not in the map throws, so a source can use no file but these.
        Interpreter interpreter([&](const std::string& path) { return files.at(path); });
        interpreter.Draw("a.shape", sketch);
        // The light goes into the sketch's corners, so it has to be baked before the model is
        // built from them.
        BakeLight(sketch, interpreter.materials);
        model = BuildModel(sketch, interpreter.materials);
    }

    /// As seen from a point off to one side, so that a hole or a face turned inwards changes the result.
    float Volume() const {
        const Vector3 eye(3, 5, 7);
        float volume = 0;
        const Engine::Mesh& mesh = model.meshes.at(0);
        const auto at = [&](size_t i) { return mesh.positions[mesh.indices[i]] - eye; };
        // Adds up the signed volumes of the tetrahedra between the eye and each triangle. On a
        // closed surface the parts outside the solid cancel out, wherever the eye is.
        for (size_t i = 0; i < mesh.indices.size(); i += 3) volume += Dot(at(i), Cross(at(i + 1), at(i + 2))) / 6;
        return volume;
    }

    Sketch sketch;
    Engine::Model model;
};

TEST(ShapeTest, SolidsAreClosedAndFaceOutwards) {
    // A bevel of 1 on a box of 2 leaves an octahedron, of volume 4/3. With four sides a circle of
    // radius 1 is a square of area 2, so a height of 3 gives 6, or 2 when it tapers to a point.
    // The extruded U has area 6 - 1 = 5 and depth 2; its second case lists the points the other
    // way round.
    const std::pair<const char*, float> cases[] = {
        {"box 1,2,3", 6},
        {"box 1,2,3 grid=.4", 6},
        {"box 1,2,3 scale=-1,1,1 rot=10,20,30", 6},
        {"box 2 bevel=1", 4.f / 3},
        {"block 2,3,2 taper=0", 4},
        {"span 1,1,1 0,-1,0 shift=5,5", 2},
        {R"(cylinder 1 3 sides=4 axis="x")", 6},
        {R"(cylinder 1 3 sides=4 top=0 axis="z")", 2},
        {"lathe 1,0 2,0 2,1 1,1 1,0 sides=4", 6},
        {"lathe 0,0 1,0 1,1 0,1 sides=4 open=1", 2},
        {R"(lathe 0,0 1,0 1,1 0,1 sides=4 open=1 axis="z")", 2},
        {"extrude 0,0 3,0 3,2 2,2 2,1 1,1 1,2 0,2 depth=2", 10},
        {R"(extrude 0,2 1,2 1,1 2,1 2,2 3,2 3,0 0,0 depth=2 axis="y")", 10},
        {"loft bevel=0 { ring 0,3,0 1,2; ring 1,0,0 1,2 }", 6},
        {"rod 0,0,0 0,0,2 radius=1 sides=4", 4},
        {R"(mirror "z" { box 1 at=0,0,2 })", 2},
    };
    for (const auto& [source, volume] : cases) EXPECT_NEAR(Drawing(source).Volume(), volume, 1e-3) << source;
}

TEST(ShapeTest, ValuesAndScopesPlaceANode) {
    // A default may use an earlier parameter: b = 2 * 2. A block handed to a definition keeps the
    // scope it was written in, so the node in the nested wraps sees a = 1, while the offsets 5 and
    // 2 add up to 7. A preset outlasts a later let, so b stays 5.
    const std::pair<const char*, Vector3> cases[] = {
        {"node 'n' at=1+2*3,-2-1,7%4", {7, -3, 3}},
        {"let v = (1, 2, 3) * 2 // doubled\nnode 'n' at=v.z,v.x,(v.y > 3)", {6, 2, 1}},
        {"group at=1,0,0 yaw=90 scale=2 { node 'n' at=0,0,1 }", {3, 0, 0}},
        {"define put a b=a*2 { node 'n' at=a,b,0 }\nput 2", {2, 4, 0}},
        {"define put color { node 'n' at=color }\nput color=5", {5, 5, 5}},
        {"let a = 1; define wrap a { children at=a,0,0 }\nwrap 5 { wrap 2 { node 'n' at=0,a,0 } }", {7, 1, 0}},
        {"repeat 3 step=1,0,0 { if i<2 { }; else { node 'n' at=0,i,0 } }", {2, 2, 0}},
        {"preset a=4 b=5; let b = 2; let c = 3; node 'n' at=a,b,c", {4, 5, 3}},
    };
    for (const auto& [source, position] : cases)
        EXPECT_TRUE(Near(Drawing(source).model.nodes.at(0).position, position)) << source;
}

TEST(ShapeTest, FaultsNameTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"\n\nbocks 1", "a.shape:3: unknown command 'bocks'"},
        {"box 1 bevle=1", "a.shape:1: 'box' has no option 'bevle'"},
        {"box 1,2", "expected 3 numbers"},
        {"group {\nbox wide\n}", "a.shape:2: unknown name 'wide'"},
        {"group {", "expected '}'"},
        {"box 1/0", "not a number"},
        {"box 1 material='silk'", "unknown material \"silk\""},
        {"use 'Kit'; peg 'x'", "Shapes/Kit.shape:1: expected numbers"},
        {"define again { again }\nagain", "nested too deeply"},
        {"ring 0 1", "belongs in a loft"},
        {"box 1 bind='Tail'", "no bone \"Tail\""},
    };
    // The braces make a temporary; with parentheses this statement would declare a variable named
    // source.
    for (const auto& [source, message] : cases) EXPECT_THAT(ErrorOf([&] { Drawing{source}; }), HasSubstr(message));
}

TEST(ShapeTest, AMirroredLimbGetsItsOwnBoneAndBinding) {
    const Engine::Model model = Drawing(R"(
        bone "Hips" at=0,1,0 { mirror "x" { bone "RightLeg" at=.2,0,0 } }
        mirror "x" { box .1 at=.2,.5,0 bind="RightLeg" blend="Hips" weight=.25 })")
                                    .model;
    const Engine::Mesh& mesh = model.meshes.at(0);
    const Engine::ModelSkin& skin = model.skins.at(0);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const int joint = mesh.joints[i][0];
        EXPECT_EQ(model.nodes[skin.joints[joint]].name, mesh.positions[i].x > 0 ? "RightLeg" : "LeftLeg");
        // In the space of either leg bone, at height 1, the box's centre at .5 is at -.5. The
        // tolerance covers the box's corners, which are about .087 from its centre.
        EXPECT_TRUE(Near(TransformPoint(skin.inverseBindMatrices[joint], mesh.positions[i]), {0, -.5f, 0}, .1f));
        EXPECT_EQ(mesh.weights[i], Vector4(.75f, .25f, 0, 0));
    }
}

TEST(ShapeTest, OnlyFacesThatNobodyCanSeeAreRemoved) {
    // Touching boxes lose the two faces they share, and a box inside another loses all six. A face
    // that is only partly covered stays: the rod through the three small boxes loses just its two
    // ends, 24 - 2 = 22.
    const std::pair<const char*, size_t> cases[] = {
        {"box 1; box 1 at=1,0,0", 10},
        {"box 2; box 1", 6},
        {"box 1; box .2,.2,2 at=0,0,1", 11},
        {"repeat 3 step=2,0,0 { box .3 at=-2,0,0 }; box 4,.1,.1", 22},
        {"face 0,0,0 0,0,1 1,0,1 1,0,0 both=1", 2},
    };
    for (const auto& [source, left] : cases) {
        Sketch sketch = Drawing(source).sketch;
        RemoveUnseen(sketch, std::array{SketchMaterial()});
        EXPECT_EQ(sketch.polygons.size(), left) << source;
    }
}

TEST(ShapeTest, LightIsDimmerByAWallAndInItsShadow) {
    // The sun stands at 45 degrees on the +x side of a wall 4 high, so the shadow reaches to about
    // x = -4. From -3 the ray meets the wall at height 2.9, while from -7 it passes over at 6.9.
    // The grid of 1 puts floor corners at the whole numbers that are looked up.
    const Drawing drawing("occlusion 1 shadow=.5 sun=1,1,0; face -8,0,-1 -8,0,1 8,0,1 8,0,-1 grid=1; block .2,4,20");
    const auto lightAt = [&](float x) {
        for (const Polygon& polygon : drawing.sketch.polygons) {
            for (const Polygon::Corner& corner : polygon.corners) {
                if (Distance(corner.position, {x, 0, 0}) < .01f) return corner.light.r;
            }
        }
        // No real light is negative, so a missing corner fails every expectation below.
        return -1.f;
    };
    EXPECT_EQ(lightAt(3), 1);
    EXPECT_EQ(lightAt(-7), 1);
    EXPECT_NEAR(lightAt(-3), .5f, .01f);
    EXPECT_THAT(lightAt(0), testing::AllOf(testing::Gt(0), testing::Lt(.3f)));
}

}  // namespace
}  // namespace Torvane::Baker
