#include "baker/picture/Icon.h"

#include "baker/GltfWriter.h"
#include "baker/ModelSource.h"
#include "baker/picture/Canvas.h"
#include "baker/shape/Sketch.h"

namespace Torvane::Baker {
namespace {

constexpr int kCosmeticIconHeight = 256;
/// The share of a figure's height that its icon shows, from the top.
constexpr float kBustShare = .44f;
constexpr float kMargin = 1.1f;
/// In sizes of the model: far enough for perspective to play no part in the framing.
constexpr float kEyeDistance = 12;

/// As seen along `facing`.
Engine::Bounds BoundsOf(const Engine::Model& model, Quaternion facing) {
    const std::vector<Matrix4> frames = NodeFrames(model);
    Engine::Bounds bounds;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (model.nodes[i].mesh < 0) continue;
        for (const Vector3& position : model.meshes[model.nodes[i].mesh].positions)
            bounds.Add(Inverse(facing) * TransformPoint(frames[i], position));
    }
    return bounds;
}

}  // namespace

Engine::Bytes DrawIcon(const Engine::Model& model, int height) {
    const Engine::Bounds whole = BoundsOf(model, kIdentity);
    if (whole.Empty()) return Canvas(height, height, {}).EncodePng();
    const Vector3 size = whole.Size();
    const bool isLong = size.z > 2.5f * size.x && size.z > size.y;
    const int aspect = isLong ? 2 : 1;
    const bool isFigure = !model.skins.empty();
    const Quaternion facing = isLong ? Euler(6, -96, 0) : isFigure ? Euler(4, 200, 0) : Euler(28, 212, 0);
    Engine::Bounds seen = BoundsOf(model, facing);
    if (isFigure) seen.min.y = seen.max.y - kBustShare * size.y;
    const float distance = kEyeDistance * Length(size);
    const Vector3 target = facing * seen.Center();

    // The light is strong, since most weapons are nearly black and the panels behind them are dark too.
    const float brightness = isLong ? 1.9f : 1.1f;
    Canvas canvas(
        height * aspect, height,
        {.eye = target - facing * kForward * distance,
         .target = target,
         .halfHeight = kMargin * std::max(seen.Size().x / static_cast<float>(aspect), seen.Size().y) / 2 / distance,
         .towardsSun = facing * Normalized(Vector3(-.4f, .75f, -.55f)),
         .sunlight = Vector3(1, .96f, .9f) * brightness,
         .skylight = Vector3(.55f, .58f, .64f) * brightness});
    canvas.Draw(model);
    return canvas.EncodePng();
}

void BakeModelWithIcon(BakeJob& job) {
    const Engine::Model model = DrawModel(job, job.Path());
    job.Write(job.Key(), ".glb", WriteGltf(model));
    job.Write("Icons/" + job.Name(), ".png", DrawIcon(model));
}

void BakeCosmetic(BakeJob& job) {
    const Engine::Model model = DrawModel(job, job.Path());
    job.Write(job.Key(), ".glb", WriteGltf(model));
    job.Write(job.Name() + " Icon", ".png", DrawIcon(model, kCosmeticIconHeight));
}

}  // namespace Torvane::Baker
