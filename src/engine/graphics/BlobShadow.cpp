#include "engine/graphics/BlobShadow.h"

#include "engine/graphics/RenderQueue.h"
#include "engine/physics/Physics.h"

namespace Torvane::Engine {
namespace {

/// Clear of the ground, and of the markings painted on it.
constexpr float kLift = 0.035f;
/// Smaller on the screen than other things before it is left out, since each costs a ray.
constexpr float kImportance = 0.3f;

}  // namespace

void BlobShadow::Describe(Fields<BlobShadow>& fields) {
    fields("radius", &BlobShadow::radius);
    fields("opacity", &BlobShadow::opacity);
    fields("reach", &BlobShadow::reach);
    fields("ground", &BlobShadow::ground);
}

void BlobShadow::Submit(RenderQueue& queue) {
    const Vector3 origin = GetTransform().Position();
    const Bounds column{origin - Vector3(radius, reach, radius), origin + Vector3(radius, 0, radius)};
    if (queue.GetPass() == RenderQueue::Pass::Shadow || !queue.Shows(column, kImportance)) return;
    const auto hit = Physics::RaycastScenery(origin, kDown, reach, ground);
    if (!hit) return;
    const Quaternion lie = LookRotation(hit->normal, kForward);
    const float fade = InverseLerp(reach, reach / 3, hit->distance);
    queue.AddSprite(SpriteShape::Disc, hit->point + hit->normal * kLift, lie * kRight * radius, lie * kUp * radius,
                    kBlack.WithAlpha(opacity * fade), 0);
}

}  // namespace Torvane::Engine
