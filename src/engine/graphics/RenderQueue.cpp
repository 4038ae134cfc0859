/*
 * Gathers what one view shows in one frame and turns it into batches, each a run of instances that
 * can be drawn together. Begin resets the queue, the Add methods fill it, and End settles the
 * lights and then sorts the parts. Callers ask Shows and FormFor first, to leave out what is too
 * small or far and to choose the detail of the rest. Sprites and bones stay in the order in which
 * they were added.
 */
#include "engine/graphics/RenderQueue.h"

#include <glm/matrix.hpp>
#include <tuple>

namespace Torvane::Engine {
namespace {

/// A shadow is blurred and seen askew, so it can be cast by a coarser form than the one that is seen.
constexpr float kShadowCoarseness = 1.5f;
/// A light fades out as its importance sinks to that of the best one left out, from this many times as much.
constexpr float kLightFadeBand = 1.5f;

// Parts with equal keys share a batch. The tint is left out because each instance carries its own.
// The tuple holds references, so it must not outlive the batch.
auto BatchKey(const RenderQueue::Batch& batch) {
    return std::tie(batch.geometry, batch.part, batch.skin, batch.mirrored, batch.finish);
}

}  // namespace

// After the transposition each column holds a row of the matrix, so the fourth component of
// rows[0] is the shift along x.
Placement ToPlacement(const Matrix4& matrix) { return Placement(glm::transpose(matrix)); }

void RenderQueue::Begin(const View& newView, const Quality& newQuality, Pass newPass, float newVisibleDistance) {
    view = newView;
    quality = newQuality;
    pass = newPass;
    visibleDistance = newVisibleDistance;
    sun = {};
    sky.reset();
    vignette = {};
    entries.clear();
    bones.clear();
    sprites.clear();
    pointLights.clear();
}

void RenderQueue::End() {
    // The order matters: dimming changes the importance by which lights are chosen, and batches
    // are marked as lamp-lit only by the lights that remain. The sky must be set before this.
    DimLightsByDay();
    ChooseLights();
    MakeBatches();
}

bool RenderQueue::Shows(const Bounds& box, float weight, bool inView) const {
    if (!inView && !view.frustum.Touches(box)) return false;
    const float pixelsPerUnit = view.PixelsPerUnit(box);
    // A box with a diagonal of 0.5 at 10 pixels per unit covers 5 pixels, which passes a limit of
    // 4, but with a weight of 0.5 it counts as 2.5 and is left out. The focal length divided by
    // pixels per unit gives the distance.
    return Length(box.Size()) * weight * pixelsPerUnit >= quality.smallestPixels &&
           view.focalLength / pixelsPerUnit <= visibleDistance;
}

const RenderMesh& RenderQueue::FormFor(const RenderMesh& geometry, const Bounds& box, float scale) const {
    const float pixels = quality.detailPixels * (pass == Pass::Shadow ? kShadowCoarseness : 1);
    // Turns an error in pixels into the mesh's own units. With 3.5 pixels, 50 pixels per unit and
    // a scale of 2 the tolerance is 0.035, and 0.0525 for a shadow.
    return geometry.Within(pixels / (view.PixelsPerUnit(box) * scale));
}

std::pair<RenderQueue::Skin, std::span<Placement>> RenderQueue::AddSkin(int boneCount) {
    // Holds an index rather than a pointer, because growing `bones` may move the matrices.
    const Skin skin{static_cast<int>(bones.size()), boneCount};
    bones.resize(bones.size() + boneCount);
    return {skin, std::span(bones).subspan(skin.firstBone)};
}

void RenderQueue::AddPart(const RenderMesh& geometry, int part, const Finish& finish, const Instance& instance,
                          const Bounds& box, Skin skin) {
    // Parts can be empty in coarser forms, where merging has flattened all their triangles.
    if (geometry.parts[part].indexCount == 0 || instance.tint.a <= 0) return;
    if (pass == Pass::Shadow && finish.transparent) return;
    Finish drawn = finish;
    drawn.inFront = drawn.inFront && pass == Pass::Color;
    const Placement& rows = instance.placement;
    // The triple product of the rows is the determinant, which a reflection makes negative: a
    // scale of (-1, 1, 1) gives -1.
    const bool mirrored = Dot(Cross(Vector3(rows[0]), Vector3(rows[1])), Vector3(rows[2])) < 0;
    // Water lies under everything else that can be seen through, wherever its centre is.
    const float distance = finish.water ? INFINITY : SqrLength(box.Center() - view.position);
    Batch batch{&geometry, part, drawn, skin, mirrored, distance};
    batch.added = static_cast<int>(entries.size());
    entries.push_back({batch, instance, box});
}

void RenderQueue::AddSprite(const SpriteVertex (&corners)[4]) {
    sprites.insert(sprites.end(), std::begin(corners), std::end(corners));
}

void RenderQueue::AddSprite(SpriteShape shape, Vector3 center, Vector3 right, Vector3 up, Color color, float glow) {
    const auto [min, max] = SpriteArea(shape);
    const std::uint32_t packed = PackColor(color);
    // The corners go round from the top left. The top takes min.y, because the first row of a cell
    // is its upper edge.
    AddSprite({{center - right + up, min, packed, glow},
               {center + right + up, {max.x, min.y}, packed, glow},
               {center + right - up, max, packed, glow},
               {center - right - up, {min.x, max.y}, packed, glow}});
}

void RenderQueue::AddLine(Vector3 from, Vector3 to, float width, Color color) {
    constexpr float kOwnColor = 0.5f;
    const DrawList::Area area = SpriteArea(SpriteShape::Solid);
    const auto corner = [&](Vector3 end, float side) {
        const Vector3 across = Normalized(Cross(to - from, end - view.position));
        // The distance divided by the focal length is the size of one pixel there: at 40 units and
        // a focal length of 800 it is 0.05, so a line of 0.02 is widened to that. Each end is
        // measured by itself.
        const float shown = std::max(width, Distance(end, view.position) / view.focalLength);
        return SpriteVertex{end + across * (side * shown / 2), (area.min + area.max) / 2.0f, PackColor(color),
                            kOwnColor};
    };
    AddSprite({corner(from, 1), corner(to, 1), corner(to, -1), corner(from, -1)});
}

void RenderQueue::AddPointLight(Vector3 position, Vector3 color, float range, bool nightOnly) {
    if (!Shows({position - range, position + range})) return;
    const float brightness = std::max({color.r, color.g, color.b});
    if (brightness <= 0) return;
    // Importance falls to half at a distance equal to the range: brightness 4, range 10 and
    // distance 10 give 2 * 10 / 20 = 1.
    pointLights.push_back({position, color, range,
                           std::sqrt(brightness) * range / (range + Distance(position, view.position)), nightOnly});
}

void RenderQueue::DimLightsByDay() {
    const float darkness = sky ? sky->darkness : 1;
    for (PointLight& light : pointLights) {
        if (!light.nightOnly) continue;
        light.color *= darkness;
        // Importance holds the root of the brightness, so it takes the root of the darkness: at
        // 0.25 the colour falls to a quarter and the importance to half.
        light.importance *= std::sqrt(darkness);
    }
    std::erase_if(pointLights, [](const PointLight& light) { return light.importance <= 0; });
}

void RenderQueue::MakeBatches() {
    order.clear();
    // These point into `entries`, which must not grow while they are in use.
    for (const Entry& entry : entries) order.push_back(&entry);
    std::ranges::sort(order, [](const Entry* a, const Entry* b) {
        const auto compared = BatchKey(a->batch) <=> BatchKey(b->batch);
        if (compared != 0) return compared < 0;
        if (a->batch.distance != b->batch.distance)
            return a->batch.finish.transparent ? a->batch.distance > b->batch.distance
                                               : a->batch.distance < b->batch.distance;
        return a->batch.added < b->batch.added;
    });

    opaque.clear();
    transparent.clear();
    instances.clear();
    for (const Entry* entry : order) {
        std::vector<Batch>& batches = entry->batch.finish.transparent ? transparent : opaque;
        // Equal keys now lie side by side, so a change of key starts a batch. The batch takes its
        // distance from its first copy, the nearest if opaque and the farthest if transparent.
        // Parts A, B, A might give A instances 0 and 1, and B instance 2.
        if (batches.empty() || BatchKey(batches.back()) != BatchKey(entry->batch))
            batches.emplace_back(entry->batch).firstInstance = static_cast<int>(instances.size());
        ++batches.back().instanceCount;
        // One copy near a lamp marks the whole batch.
        batches.back().lampLit = batches.back().lampLit || IsLampLit(entry->box);
        instances.push_back(entry->instance);
    }
    // Near things first, so that what they hide is never shaded; glass the other way round, so that it blends. Batches
    // at one distance, such as the parts of one thing, keep the order in which they came, and not that of their
    // addresses, which would change the picture with the layout of the memory.
    std::ranges::sort(opaque, [](const Batch& a, const Batch& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.added < b.added;
    });
    // Instances stay where they are, since each batch knows its own first one.
    std::ranges::sort(transparent, [](const Batch& a, const Batch& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.added < b.added;
    });
}

bool RenderQueue::IsLampLit(const Bounds& box) const {
    return std::ranges::any_of(pointLights, [&box](const PointLight& light) {
        // Measures from the point of the box nearest to the light, which is the light itself when
        // it lies inside.
        return SqrLength(glm::clamp(light.position, box.min, box.max) - light.position) < light.range * light.range;
    });
}

void RenderQueue::ChooseLights() {
    if (std::ssize(pointLights) <= quality.pointLights) return;
    std::ranges::sort(pointLights, std::greater{}, &PointLight::importance);
    // The best light left out sets the cut. With a cut of 2, a light of importance 3 shines fully
    // and one of 2.5 at half, so lights that change places near the cut do so while dark, without
    // a visible jump.
    const float cut = pointLights[quality.pointLights].importance;
    pointLights.resize(quality.pointLights);
    for (PointLight& light : pointLights) light.color *= InverseLerp(cut, cut * kLightFadeBand, light.importance);
}

}  // namespace Torvane::Engine
