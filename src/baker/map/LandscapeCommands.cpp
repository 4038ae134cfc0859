/*
 * Implements the commands with which a map file sculpts, paints and fills its terrain. Each one
 * reads its values from the Call and works on the Landscape's samples in place, so it sees the
 * ground as earlier commands left it, and their order in the map matters. Region tells how far a
 * place lies from a shape about the pen, and Habitat how well its height, slope and patch of noise
 * suit; the commands use these as blending weights or as chances. Seeds and scattered places are
 * drawn from the interpreter's one random source.
 */
#include <glm/matrix.hpp>

#include "baker/map/Landscape.h"
#include "baker/shape/Interpreter.h"

namespace Torvane::Baker {
namespace {

using Sample = Landscape::Sample;

Vector2 Plan(Vector3 point) { return {point.x, point.z}; }
Vector2 PenPlace(const Call& call) { return Plan(Vector3(call.pen.transform[3])); }
// Advances the shared random source, so an extra draw changes the seeds and places of the commands
// that follow.
uint32_t NextSeed(Call& call) { return static_cast<uint32_t>(call.interpreter.random.Next()); }
/// Falls smoothly from 1 at `inner` to 0 at `outer`.
float Fade(float value, float inner, float outer) { return 1 - glm::smoothstep(inner, outer, value); }

/// An ellipse about the pen, or with `square=1` a rectangle, whose edge wanders by the share `ragged`.
class Region {
public:
    // The seed is drawn even when `ragged` is 0, so making an edge ragged does not shift the
    // random numbers of later commands. Share divides by the radius, hence the check.
    Region(Call& call, Vector2 radius)
        : toLocal(glm::inverse(call.pen.transform)),
          radius(radius),
          ragged(call.Number("ragged", 0)),
          square(call.Integer("square", 0) != 0),
          seed(NextSeed(call)) {
        if (radius.x <= 0 || radius.y <= 0) Fail("a region needs a positive radius");
    }

    /// 0 at the centre and 1 on the edge.
    float Share(Vector2 place) const {
        const Vector2 local = glm::abs(Plan(TransformPoint(toLocal, {place.x, 0, place.y}))) / radius;
        // With the radius (10, 20), the local point (5, 10) has a share of .71 in the ellipse and
        // .5 in the rectangle.
        const float share = square ? std::max(local.x, local.y) : Length(local);
        // From 3 on the noise is skipped to save work. With `ragged` at .5 it could bring a share
        // of 3 down to no less than 1.125, which is still outside.
        return ragged > 0 && share < 3 ? share * (1 + ragged * Noise(place, Radius() * .45f, seed)) : share;
    }

    /// Roughly in metres; negative inside.
    float Outside(Vector2 place) const { return (Share(place) - 1) * Radius(); }

private:
    // The smaller radius, so distances are true along the short axis and too small along the long
    // one. With (10, 20), a share of 1.5 counts as 5 outside, though along the long axis it is 10.
    float Radius() const { return std::min(radius.x, radius.y); }

    Matrix4 toLocal{1};
    Vector2 radius{};
    float ragged;
    bool square;
    uint32_t seed;
};

/// The kind of ground that `paint` and `scatter` are limited to.
class Habitat {
public:
    // The same `pattern` gives the same patches to several commands, so that a scatter can follow
    // what was painted. Such a command draws no seed.
    Habitat(Call& call, const Landscape& landscape)
        : landscape(landscape),
          heights(call.Pair("heights", {-1e4f, 1e4f})),
          slopes(call.Pair("slopes", {-90, 180})),
          patches(call.Pair("patches", {0, 0})),
          seed(call.Option("pattern") ? static_cast<uint32_t>(call.Integer("pattern", 0)) : NextSeed(call)) {}

    /// 0..1, with soft edges.
    float Suits(Vector2 place) const {
        const auto within = [](float value, Vector2 range, float soft) {
            // Negating the value turns the falling Fade into a rising one for the lower limit. For
            // heights from 10 to 20 with `soft` .5, the result is 0 at 9.5, one half at 10 and 1
            // at 10.5.
            return Fade(-value, -range.x - soft, -range.x + soft) * Fade(value, range.y - soft, range.y + soft);
        };
        // Ground suits where the noise lies below the threshold, so a larger share raises it. A
        // share of .4 gives -.1: full below -.2 and nothing above 0. Without a wavelength there
        // are no patches and all ground passes.
        const float threshold = patches.y - .5f;
        const float patch = patches.x > 0 ? Fade(Noise(place, patches.x, seed), threshold - .1f, threshold + .1f) : 1;
        return patch * within(landscape.Height(place), heights, .5f) * within(landscape.Slope(place), slopes, 4);
    }

private:
    const Landscape& landscape;
    Vector2 heights{};
    Vector2 slopes{};
    Vector2 patches{};  ///< Their wavelength, and about what share of the ground they cover.
    uint32_t seed;
};

void CreateTerrain(Call& call, Landscape& landscape) {
    landscape.Create(call[0].Number(), call.Number("cell", 4), call.Number("height", 0), call.pen.color);
    landscape.surface = call.pen.surface;
}

void AddHills(Call& call, Landscape& landscape) {
    const float height = call[0].Number(), wavelength = call[1].Number();
    const Vector2 from = call.Pair("above", {-2e4f, -1e4f});
    const uint32_t seed = NextSeed(call);
    // With `above` from 10 to 20, a sample at height 15 gets half of the hills. The factor uses
    // the height from before this command.
    for (Sample& sample : landscape.samples)
        sample.height += height * Noise(sample.place, wavelength, seed) * InverseLerp(from.x, from.y, sample.height);
}

void AddHill(Call& call, Landscape& landscape) {
    const Region region(call, call[0].Pair());
    const float height = call[1].Number();
    for (Sample& sample : landscape.samples) sample.height += height * Fade(region.Share(sample.place), 0, 1);
}

void Surround(Call& call, Landscape& landscape) {
    const Region region(call, call[0].Pair());
    const float width = call[1].Number(), height = call[2].Number();
    // Keeps the ground inside the region and brings what lies outside to `height`, the reverse of
    // Level. With a width of 10, a sample 5 outside is halfway there.
    for (Sample& sample : landscape.samples)
        sample.height = Lerp(height, sample.height, Fade(region.Outside(sample.place), 0, width));
}

void Level(Call& call, Landscape& landscape) {
    const Region region(call, call[0].Pair());
    // By default this is the ground under the pen, read once before the loop starts to change it.
    const float height = call.Number("height", landscape.Height(PenPlace(call))), edge = call.Number("edge", 20);
    for (Sample& sample : landscape.samples)
        sample.height = Lerp(sample.height, height, Fade(region.Outside(sample.place), 0, edge));
}

/// With `for="kind"` only the scatters of that kind are kept away, and all others may still come.
void Clear(Call& call, Landscape& landscape) {
    const Region region(call, call[0].Pair());
    const std::uint32_t kind = call.Option("for") ? landscape.KindBit(call.Text("for")) : 0;
    // Stays set until a scatter of this kind runs; CheckClearings fails on what is left over.
    landscape.clearedAhead |= kind;
    for (Sample& sample : landscape.samples) {
        if (region.Share(sample.place) >= 1) continue;
        if (kind != 0)
            sample.clearedOf |= kind;
        else
            sample.cleared = true;
    }
}

void Paint(Call& call, Landscape& landscape) {
    // Without a size the region's radius is twice the terrain's, so with the pen at the centre
    // even the corners lie well inside.
    const Region region(call, call.values.empty() ? Vector2(landscape.terrain.Size() * 2) : call[0].Pair());
    const Habitat habitat(call, landscape);
    const float amount = call.Number("amount", 1);
    for (Sample& sample : landscape.samples) {
        const float inside = Fade(region.Share(sample.place), .8f, 1.1f);
        // Tested first because Suits looks up noise, height and slope, which is wasted where
        // nothing is painted.
        if (inside > 0)
            sample.color = Lerp(sample.color, call.pen.color, amount * inside * habitat.Suits(sample.place));
    }
}

/// A smooth curve through the call's points, in steps of about a cell, at heights evened out to an easy grade.
std::vector<Vector3> TraceRoad(const Call& call, const Landscape& landscape) {
    constexpr int kSmoothingPasses = 24;
    const int last = static_cast<int>(call.values.size()) - 1;
    if (last < 1) Fail("a road needs at least two points");
    const auto point = [&](int i) {
        // Indices beyond the ends repeat the end point, so the curve has its four points for the
        // first and last stretch too.
        const Vector2 local = call[static_cast<size_t>(Clamp(i, 0, last))].Pair();
        return Plan(TransformPoint(call.pen.transform, {local.x, 0, local.y}));
    };
    std::vector<Vector3> path;
    for (int i = 0; i <= last; ++i) {
        const Vector2 a = point(i - 1), b = point(i), c = point(i + 1), d = point(i + 2);
        // Two points 20 apart on cells of 4 give 5 steps. The last round has `b` equal to `c`,
        // which gives one step and so adds the road's end point.
        const float steps = std::max(1.f, std::round(Distance(b, c) / landscape.terrain.cellSize));
        // Stops short of the next point, which the next round adds as its own start; otherwise it
        // would be in the path twice.
        for (float step = 0; step < steps; ++step) {
            const float t = step / steps;
            // A Catmull-Rom curve: it is at `b` for t = 0 and at `c` for t = 1, so the road runs
            // through the given points.
            const Vector2 p =
                b + .5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a)));
            path.emplace_back(p.x, landscape.Height(p), p.y);
        }
    }
    for (int pass = 0; pass < kSmoothingPasses; ++pass) {
        // The first and last heights stay as they are, so the road meets the ground at its ends.
        for (size_t i = 1; i + 1 < path.size(); ++i) path[i].y = (path[i - 1].y + path[i].y + path[i + 1].y) / 3;
    }
    return path;
}

/// The point of the path that is nearest as seen from above.
Vector3 NearestOnPath(std::span<const Vector3> path, Vector2 place) {
    const Vector3 target(place.x, 0, place.y);
    Vector3 nearest = path.front();
    for (size_t i = 1; i < path.size(); ++i) {
        const Vector3 along = Flat(path[i] - path[i - 1]);
        // `along` is flat, so heights do not affect which point is found, but the interpolation
        // carries the road's height along for the caller.
        const Vector3 point = Lerp(path[i - 1], path[i], Dot(target - path[i - 1], along) / SqrLength(along));
        if (SqrLength(Flat(point) - target) < SqrLength(Flat(nearest) - target)) nearest = point;
    }
    return nearest;
}

void AddRoad(Call& call, Landscape& landscape) {
    constexpr float kVergeTint = .35f;
    const std::vector<Vector3> path = TraceRoad(call, landscape);
    const float half = call.Number("width", 6) / 2, cell = landscape.terrain.cellSize;
    // The bed reaches a cell past the paving, so the samples around its edge lie at the road's
    // height. A width of 6, a cell of 4 and an edge of 10 give a half width of 3, a bed to 7 and a
    // bank to 17.
    const float bed = half + cell, bank = bed + call.Number("edge", 10);
    Engine::Bounds reach;
    for (const Vector3& point : path) {
        reach.Add(Flat(point) - bank);
        reach.Add(Flat(point) + bank);
    }
    for (Sample& sample : landscape.samples) {
        // Spares distant samples the search along the whole path. Points are flattened and `bank`
        // widens the box in height too, so testing at height 0 works.
        if (!reach.Contains({sample.place.x, 0, sample.place.y})) continue;
        const Vector3 nearest = NearestOnPath(path, sample.place);
        const float distance = Distance(Plan(nearest), sample.place);
        sample.height = Lerp(sample.height, nearest.y, Fade(distance, bed, bank));
        sample.color = Lerp(sample.color, call.pen.color, kVergeTint * Fade(distance, 0, bed));
        sample.cleared |= distance < half + cell;
        // Rises across a cell either side of the edge, so that what is taken between two samples finds it. That needs
        // a sample on the road, which a road narrower than a cell may pass between.
        sample.grass = std::min(sample.grass, Clamp01(.5f + (distance - half) / (2 * cell)));
    }
    // Keeps the path for PaveRoads, which lays the surface later, when the ground may have changed
    // again.
    landscape.roads.push_back({path, half * 2, call.pen.color, call.Integer("striped", 0) != 0});

    const auto every = static_cast<size_t>(std::max(1, RoundToInt(call.Number("every", 40) / cell)));
    // With 40 between copies and cells of 4, the block runs at points 6, 16, 26 and so on. The
    // start is at least 1, so there is a point before to face away from. The ground is already
    // shaped at this stage.
    for (size_t i = every / 2 + 1; i < path.size(); i += every) {
        Pen pen = call.pen;
        pen.transform = Compose(path[i], LookRotation(Flat(path[i] - path[i - 1])), kOne);
        call.RunBlock(pen);
    }
}

/// The pen moved straight up or down to the terrain, and with `tilt=1` laid against its slope.
Pen Grounded(Call& call, Pen pen, const Landscape& landscape) {
    const Vector2 place = Plan(Vector3(pen.transform[3]));
    if (call.Integer("tilt", 0))
        pen.transform = Compose(kZero, FromToRotation(kUp, landscape.Normal(place)), kOne) * pen.transform;
    // Must follow the tilt, which turns the transform about the world's origin and so moves the
    // pen away from its place.
    pen.transform[3] = {place.x, landscape.Height(place), place.y, 1};
    return pen;
}

void Scatter(Call& call, Landscape& landscape) {
    constexpr int kTriesPerCopy = 60;
    const int count = RoundToInt(call[0].Number());
    const Vector2 radius = call[1].Pair();
    const Region region(call, radius);
    const Habitat habitat(call, landscape);
    const bool anywhere = call.Integer("anywhere", 0) != 0;
    const std::uint32_t kind = call.Option("kind") ? landscape.KindBit(call.Text("kind")) : 0;
    // Marks the kind as spread. A scatter without a kind has no bit, so this changes nothing, and
    // below it heeds only full clearings.
    landscape.clearedAhead &= ~kind;
    const auto isCleared = [&](Vector2 place) {
        const Sample& sample = landscape.Nearest(place);
        return sample.cleared || (sample.clearedOf & kind) != 0;
    };
    Engine::RandomSource& random = call.interpreter.random;
    int placed = 0;
    // Gives up after 60 tries per copy, so 10 copies get 600. Crowded or unsuitable ground may
    // thus hold fewer than asked, and only none at all is a failure.
    for (int tries = 0; placed < count && tries < count * kTriesPerCopy; ++tries) {
        const Vector3 offset{random.Range(-radius.x, radius.x), 0, random.Range(-radius.y, radius.y)};
        const Vector2 place = Plan(TransformPoint(call.pen.transform, offset));
        if (region.Share(place) > 1 || (!anywhere && isCleared(place))) continue;
        // Takes a place with a chance equal to its suitability, so copies thin out towards the
        // habitat's soft edges.
        if (random.Value() >= habitat.Suits(place)) continue;
        Pen pen = call.pen;
        // Takes just the place and a random turn; the pen's own rotation and scale are not passed
        // on to the copies.
        pen.transform = Compose({place.x, 0, place.y}, Euler(0, random.Range(0.f, 360.f), 0), kOne);
        call.RunBlock(Grounded(call, pen, landscape), "i", static_cast<float>(placed++));
    }
    if (placed == 0 && count > 0) Fail("found no ground to scatter on");
}

void PlantTree(Call& call, Landscape& landscape) {
    constexpr float kCrownRadius = 6, kCrownShade = .22f;
    const Matrix4& frame = call.pen.transform;
    // The scale is read from the pen's y axis and the yaw from where its z axis points, so a z
    // axis along +x gives 90 degrees. A tilt of the pen is lost.
    const float scale = glm::length(frame[1]), trunk = call.Number("trunk", .3f);
    landscape.Plant(call[0].Text(), trunk, PenPlace(call), std::atan2(frame[2].x, frame[2].z) * kRadToDeg, scale);
    // A plant with no trunk, such as `trunk=0`, casts no shade on the ground.
    if (trunk > 0) landscape.Shade(PenPlace(call), kCrownRadius * scale, kCrownShade);
}

}  // namespace

void AddLandscapeCommands(Interpreter& interpreter, Landscape& landscape) {
    const auto add = [&](const char* name, auto command) {
        // The command is copied but the landscape is held by reference, so it must outlive the
        // interpreter's use of these commands.
        interpreter.AddCommand(name, [command, &landscape](Call& call) { command(call, landscape); });
    };
    add("terrain", CreateTerrain);
    add("hills", AddHills);
    add("hill", AddHill);
    add("surround", Surround);
    add("level", Level);
    add("clear", Clear);
    add("paint", Paint);
    add("road", AddRoad);
    add("scatter", Scatter);
    add("tree", PlantTree);
    add("ground", [](Call& call, const Landscape& land) { call.RunBlock(Grounded(call, call.pen, land)); });
}

}  // namespace Torvane::Baker
