#include "baker/shape/LightBaker.h"

#include <array>
#include <map>

#include "baker/shape/Occluder.h"
#include "engine/base/Jobs.h"

namespace Torvane::Baker {
namespace {

constexpr int kOcclusionRays = 14;
constexpr int kSkyRays = 8;
constexpr int kSunRays = 3;
constexpr float kSkyReach = 80;
/// Shade is lit by the sky alone, so it loses more red than blue.
constexpr Vector3 kShadeLoss{1, .96f, .84f};

/// A place where light is measured, shared by the corners that meet there in one plane.
struct Sample {
    Vector3 normal{};
    Vector3 position{};
    Vector3 inwards{};  ///< The sum of the ways to the centres of the polygons that share it.
    float sharers = 0;
    Vector3 light{};
};

/// One of `count` directions spread evenly over a cap about `axis`, denser towards the axis as diffuse light is.
/// `width` is the sine of the cap's angle.
Vector3 SpreadDirection(Vector3 axis, float width, int index, int count) {
    constexpr float kGoldenAngle = 2.3999632f;
    const Vector3 right = glm::normalize(Cross(std::abs(axis.y) > .9f ? kForward : kUp, axis));
    const float radius = width * std::sqrt((static_cast<float>(index) + .5f) / static_cast<float>(count));
    const float angle = kGoldenAngle * static_cast<float>(index);
    return (right * std::cos(angle) + Cross(axis, right) * std::sin(angle)) * radius +
           axis * std::sqrt(1 - radius * radius);
}

class LightMeter {
public:
    LightMeter(const Sketch& sketch, std::span<const SketchMaterial> materials, float reach)
        : occluder(sketch, materials), lighting(sketch.lighting), reach(reach) {}

    Vector3 Measure(const Sample& sample) const {
        // A corner is often buried in the next shape, so light is measured a little way into the face.
        const Vector3 step = ClampLength(sample.inwards / sample.sharers * .4f, reach * .08f);
        const Vector3 origin = sample.position + step + sample.normal * reach * .005f;
        Vector3 light = kOne;
        if (lighting.roofShade > 0)
            light *= kOne - kShadeLoss * lighting.roofShade *
                                Covered(origin, Normalized(kUp + sample.normal * .7f), .85f, kSkyRays);
        if (lighting.sunShade > 0 && Dot(sample.normal, lighting.towardsSun) > 0)
            light *= kOne - kShadeLoss * lighting.sunShade * Covered(origin, lighting.towardsSun, .06f, kSunRays);
        for (const Lighting::Lamp& lamp : lighting.lamps) light += Shine(lamp, origin, sample.normal);
        return glm::min(light, kOne) * (kOne - kShadeLoss * lighting.strength * Occlusion(origin, sample.normal));
    }

private:
    float Occlusion(Vector3 origin, Vector3 normal) const {
        constexpr float kContrast = 1.5f;  // An inside corner hides half the sky, and should look nearly fully dark.
        float sum = 0;
        for (int i = 0; i < kOcclusionRays; ++i) {
            const Vector3 direction = SpreadDirection(normal, 1, i, kOcclusionRays);
            float distance = occluder.Cast(origin, direction, reach);
            if (lighting.onGround && direction.y < 0) distance = Clamp(origin.y / -direction.y, 0, distance);
            sum += 1 - (distance / reach) * (distance / reach);
        }
        return Clamp01(kContrast * sum / kOcclusionRays);
    }

    /// The share of a cone of sky that is hidden.
    float Covered(Vector3 origin, Vector3 axis, float width, int rays) const {
        int hidden = 0;
        for (int i = 0; i < rays; ++i)
            hidden += occluder.Cast(origin, SpreadDirection(axis, width, i, rays), kSkyReach) < kSkyReach;
        return static_cast<float>(hidden) / static_cast<float>(rays);
    }

    Vector3 Shine(const Lighting::Lamp& lamp, Vector3 origin, Vector3 normal) const {
        const float distance = Distance(lamp.position, origin);
        if (distance >= lamp.range) return kZero;
        const Vector3 direction = Normalized(lamp.position - origin);
        const float facing = Dot(normal, direction);
        if (facing <= 0 || occluder.Cast(origin, direction, distance) < distance) return kZero;
        return lamp.color * (1 - distance / lamp.range) * Lerp(.3f, 1, facing);
    }

    Occluder occluder;
    const Lighting& lighting;
    float reach;
};

bool IsUnseen(const Occluder& occluder, Vector3 point, Vector3 normal) {
    using enum Occluder::Side;
    constexpr float kGap = .003f, kContact = .012f, kThickest = 4;
    constexpr int kRays = 5;
    if (occluder.Cast(point - normal * kGap, normal, kContact, Front) < kContact) return true;
    const Vector3 origin = point + normal * kGap;
    for (int i = 0; i < kRays; ++i) {
        const Vector3 direction = SpreadDirection(normal, 1, i, kRays);
        const float exit = occluder.Cast(origin, direction, kThickest, Back);
        if (exit == kThickest || occluder.Cast(origin, direction, exit + kGap, Front) < exit - kGap) return false;
    }
    return true;
}

}  // namespace

void RemoveUnseen(Sketch& sketch, std::span<const SketchMaterial> materials) {
    const Occluder occluder(sketch, materials);
    std::erase_if(sketch.polygons, [&](const Polygon& polygon) {
        const Vector3 center = polygon.Center(), normal = polygon.Normal();
        // Uneven shares, so that evenly spaced posts cannot hide every sample of a rail.
        const auto unseenAt = [&](float share) {
            return std::ranges::all_of(polygon.corners, [&](const Polygon::Corner& corner) {
                return IsUnseen(occluder, Lerp(center, corner.position, share), normal);
            });
        };
        return polygon.castsShade && normal != kZero && unseenAt(.13f) && unseenAt(.59f) && unseenAt(.99f);
    });
}

void BakeLight(Sketch& sketch, std::span<const SketchMaterial> materials) {
    if (sketch.lighting.reach == 0) return;
    std::vector<Sample> samples;
    std::map<std::array<int, 6>, size_t> sampleAt;
    std::vector<std::pair<Polygon::Corner*, size_t>> readers;
    Engine::Bounds bounds;
    for (Polygon& polygon : sketch.polygons) {
        const Vector3 normal = polygon.Normal(), center = polygon.Center();
        if (!materials[polygon.material].IsLit() || normal == kZero) continue;
        for (Polygon::Corner& corner : polygon.corners) {
            const glm::ivec3 p = glm::round(corner.position * 2000.f), n = glm::round(normal * 20.f);
            const auto [entry, isNew] = sampleAt.try_emplace({p.x, p.y, p.z, n.x, n.y, n.z}, samples.size());
            if (isNew) samples.push_back({normal, corner.position});
            samples[entry->second].inwards += center - corner.position;
            ++samples[entry->second].sharers;
            readers.emplace_back(&corner, entry->second);
            bounds.Add(corner.position);
        }
    }
    if (samples.empty()) return;

    constexpr size_t kLeastParallelSamples = 4096;
    const LightMeter meter(sketch, materials,
                           sketch.lighting.reach > 0 ? sketch.lighting.reach : Length(bounds.Size()) / 6);
    Engine::Jobs::ParallelFor(samples.size(), kLeastParallelSamples,
                              [&](size_t i) { samples[i].light = meter.Measure(samples[i]); });
    for (const auto& [corner, sample] : readers) corner->light = samples[sample].light;
}

}  // namespace Torvane::Baker
