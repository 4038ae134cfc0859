/*
 * Writes a small skinned, animated model as binary glTF and reads it back, expecting the same
 * data. The same bytes, damaged by a text replacement or cut short, must then be refused with an
 * error. SkinnedTriangle supplies the model for both tests, so its values also decide which
 * strings the damage can find in the file.
 */
#include "baker/GltfWriter.h"
#include "support/TestSupport.h"

namespace Torvane::Baker {
namespace {

using namespace Engine;
using Testing::ErrorOf;
using Testing::Near;

Model SkinnedTriangle() {
    Model model;
    model.materials = {{.name = "head", .color = {1, .5f, .25f, .5f}, .unlit = true, .transparent = true}};
    model.meshes = {{.name = "Body",
                     .positions = {{1, 0, 0}, {2, 1, 0}, {3, 0, 1}},
                     .normals = {kRight, kUp, kForward},
                     .colors = {{1, 2, 3, 4}, {65535, 0, 0, 65535}, {9, 9, 9, 9}},
                     .joints = {{0}, {1}, {1, 0}},
                     .weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {.5f, .5f, 0, 0}},
                     .indices = {0, 1, 2},
                     .submeshes = {{0, 3, 0}}}};
    // The replacements in AMalformedFileIsRefused rely on these indices: Hips has node 1 as its
    // only child, and Body uses mesh 0.
    model.nodes = {{"Hips", -1, {1, 2, 3}, Euler(10, 20, 30)}, {"Spine", 0}, {.name = "Body", .mesh = 0, .skin = 0}};
    model.skins = {{{0, 1}, {Compose({1, 2, 3}, Euler(5, 6, 7), kOne), Matrix4(1)}}};
    // The rotation is of unit length, as four squares of .5 add up to 1, so normalizing would not
    // alter it and the values can be compared exactly.
    const std::vector<ClipTrack> tracks{{1, ClipTrack::Property::Position, {0, 1}, {{1, 2, 3, 0}, {4, 5, 6, 0}}},
                                        {0, ClipTrack::Property::Rotation, {0}, {{.5f, .5f, -.5f, .5f}}}};
    model.clips = {{"Reload", 2, true, tracks, {{.5f, "MagOut"}}}};
    return model;
}

Model Read(Bytes bytes) { return *Model::Load({"Models/A", "A.glb", std::move(bytes)}); }

TEST(GltfTest, AModelSurvivesWritingAndReading) {
    const Model written = SkinnedTriangle();
    const Bytes file = WriteGltf(written);
    // The x axis is negated in the file, so the hips at x = 1 are written as -1, and reading must
    // negate it again for the comparisons below to hold.
    EXPECT_THAT(std::string(AsText(file)), testing::HasSubstr(R"("translation":[-1)")) << "glTF is right-handed";

    const Model read = Read(file);
    const Mesh &mesh = read.meshes.at(0), &original = written.meshes[0];
    EXPECT_EQ(std::tie(mesh.positions, mesh.normals, mesh.colors, mesh.joints, mesh.weights, mesh.indices),
              std::tie(original.positions, original.normals, original.colors, original.joints, original.weights,
                       original.indices));
    // The written model sets no bounds, so they have to be worked out from the positions on the
    // way.
    EXPECT_TRUE(Near(mesh.bounds.max, {3, 1, 1}));
    EXPECT_EQ(read.nodes.at(1).parent, 0);
    EXPECT_TRUE(Near(EulerAngles(read.nodes[0].rotation), {10, 20, 30}, .01f));
    EXPECT_EQ(read.skins.at(0).inverseBindMatrices, written.skins[0].inverseBindMatrices);
    EXPECT_TRUE(read.materials.at(0).unlit && read.materials[0].transparent);
    const AnimationClip& clip = read.clips.at(0);
    EXPECT_EQ(std::tie(clip.length, clip.loop, clip.events.at(0).name), std::tuple(2.f, true, "MagOut"));
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(clip.tracks.at(i).values, written.clips[0].tracks[i].values);
}

TEST(GltfTest, AMalformedFileIsRefused) {
    const std::string file(AsText(WriteGltf(SkinnedTriangle())));
    // Each replacement keeps the length, and so the container, intact.
    const std::array<const char*, 3> cases[] = {
        {"glTF", "PNG ", "not a binary glTF"},
        {R"("count":3)", R"("count":9)", "leaves its buffer view"},
        {R"("byteOffset":0,"byteLength":36)", R"("byteLength":3600000000000    )", "leaves its buffer"},
        {R"("mesh":0)", R"("mesh":7)", "no mesh 7"},
        {R"("material":0)", R"("material":7)", "no material 7"},
        {R"("children":[1])", R"("children":[0])", "its own ancestor"},
        {R"("joints":[0,1])", R"("joints":[0  ])", "does not fit its skin"},
        {R"("node":1)", R"("node":9)", "no node 9"},
    };
    for (const auto& [from, to, message] : cases) {
        const std::string damaged = Strings::Replace(file, from, to);
        EXPECT_THAT(ErrorOf([&] { Read({damaged.begin(), damaged.end()}); }), testing::HasSubstr(message));
    }
    // Cuts the file at 0, 97, 194 and so on, through header, JSON and binary data alike; any error
    // will do, but there must be one.
    for (size_t size = 0; size < file.size(); size += 97)
        EXPECT_NE(ErrorOf([&] { Read({file.begin(), file.begin() + size}); }), "") << size;
}

}  // namespace
}  // namespace Torvane::Baker
