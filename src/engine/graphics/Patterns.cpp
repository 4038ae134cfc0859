/*
 * Paints two alpha textures in memory: a sheet of sprite shapes, four cells to a row, and a square
 * of tiling noise. MakeSpriteSheet asks Coverage for the opacity at each pixel of a cell, and
 * SpriteArea later gives the texture coordinates of that cell. Both find it through CellCorner, so
 * a shape's enum value is also its place in the sheet. MakeNoise adds up octaves of random hills,
 * each finer and weaker than the last.
 */
#include "engine/graphics/Patterns.h"

#include "engine/base/RandomSource.h"
#include "engine/graphics/Texture.h"

namespace Torvane::Engine {
namespace {

constexpr int kCellsPerRow = 4;
constexpr int kCellSize = 64;
// Counts on Solid being the last enumerator. The sheet has room for 4 * 4 = 16 shapes.
constexpr int kShapeCount = static_cast<int>(SpriteShape::Solid) + 1;
constexpr int kNoiseSize = 512;

/// 1 well inside `distance` 0 and 0 outside, over `softness`.
float Inside(float distance, float softness = 0.05f) { return Clamp01(-distance / softness); }

/// How far `p` lies outside a regular polygon whose sides touch a circle of `radius`.
float PolygonDistance(Vector2 p, int sides, float radius) {
    const float sector = 2 * kPi / static_cast<float>(sides);
    // Folds the direction into one sector and measures it from the middle of that sector's side,
    // so the cosine gives the distance along the side's normal. With 5 sides a sector is 72
    // degrees, and 100 degrees becomes 28 - 36 = -8.
    return Length(p) * std::cos(Repeat(std::atan2(p.y, p.x), sector) - sector / 2) - radius;
}

/// 1 on each of `count` rays and 0 between them.
float Spikes(Vector2 p, int count) {
    // With 6 rays the pattern repeats every 60 degrees: 1 at 0 degrees, 0 at 30 and 1 again at 60.
    return std::abs(Repeat(std::atan2(p.y, p.x) * static_cast<float>(count) / kPi, 2) - 1);
}

/// The shape's opacity at `p`, which runs from -1 to 1 with y up.
float Coverage(SpriteShape shape, Vector2 p) {
    const float radius = Length(p);
    switch (shape) {
        case SpriteShape::Glow: return std::pow(Clamp01(1 - radius), 2.0f);
        case SpriteShape::Puff:
            // The three weights add up to 1, so the puff is opaque only where all its polygons
            // overlap.
            return 0.45f * Inside(PolygonDistance(p, 7, 0.86f), 0.3f) +
                   0.3f * Inside(PolygonDistance(p - Vector2(0.16f, 0.14f), 5, 0.5f), 0.15f) +
                   0.25f * Inside(PolygonDistance(p + Vector2(0.2f, 0.12f), 6, 0.48f), 0.15f);
        // The outline swings between radius 0.36 and 0.98, and the power narrows the rays.
        case SpriteShape::Star: return Inside(radius - Lerp(0.36f, 0.98f, std::pow(Spikes(p, 6), 2.5f)), 0.32f);
        case SpriteShape::Chip: return Inside(PolygonDistance(p * Vector2(1, 1.3f), 5, 0.75f));
        case SpriteShape::Streak: return Inside(std::abs(p.x) - 1, 0.9f) * Inside(std::abs(p.y) - 1, 0.5f);
        case SpriteShape::Ring: return Inside(std::abs(radius - 0.82f) - 0.16f, 0.16f);
        case SpriteShape::Hole:
            // Multiplying 5 rays by 3 makes cracks of uneven length, since the two sets peak
            // together only at angle 0.
            return std::max(Inside(PolygonDistance(p, 7, 0.34f)),
                            0.4f * Inside(radius - Lerp(0.6f, 0.95f, Spikes(p, 5) * Spikes(p, 3)), 0.2f));
        case SpriteShape::Flame:
            // The half-width is the lower of two slopes, so the flame is widest near y = -0.38 and
            // closes at both ends.
            return Inside(std::abs(p.x) - 0.9f * std::min((p.y + 1) * 1.6f, (1 - p.y) * 0.72f), 0.4f);
        case SpriteShape::Disc: return glm::smoothstep(0.0f, 0.75f, 1 - radius);
        case SpriteShape::Solid: break;
    }
    return 1;
}

// Shape 6 lies in column 2 of row 1, so its corner is (128, 64).
Vector2 CellCorner(int shape) { return Vector2(shape % kCellsPerRow, shape / kCellsPerRow) * float{kCellSize}; }

/// Adds smooth random hills, `period` of them across the picture.
void AddOctave(std::vector<float>& values, int period, float weight, RandomSource& random) {
    std::vector<float> lattice(period * period);
    for (float& height : lattice) height = random.Value() - 0.5f;
    // The remainders make the last column and row blend into the first, which is what lets the
    // noise tile.
    const auto at = [&](int x, int y) { return lattice[y % period * period + x % period]; };
    const int span = kNoiseSize / period;
    const auto ease = [&](int pixel) { return glm::smoothstep(0.0f, float(span), float(pixel % span)); };
    for (int y = 0; y < kNoiseSize; ++y) {
        for (int x = 0; x < kNoiseSize; ++x) {
            const int column = x / span, row = y / span;
            values[y * kNoiseSize + x] +=
                weight * Lerp(Lerp(at(column, row), at(column + 1, row), ease(x)),
                              Lerp(at(column, row + 1), at(column + 1, row + 1), ease(x)), ease(y));
        }
    }
}

}  // namespace

EnumNames<SpriteShape> NamesOf(SpriteShape) {
    using enum SpriteShape;
    return {{"Glow", Glow}, {"Puff", Puff}, {"Star", Star},   {"Chip", Chip}, {"Streak", Streak},
            {"Ring", Ring}, {"Hole", Hole}, {"Flame", Flame}, {"Disc", Disc}, {"Solid", Solid}};
}

Texture MakeSpriteSheet() {
    Texture sheet(kCellSize * kCellsPerRow, kCellSize * kCellsPerRow, Texture::Format::Alpha);
    const auto pixels = sheet.EditPixels();
    for (int shape = 0; shape < kShapeCount; ++shape) {
        const glm::ivec2 corner = CellCorner(shape);
        for (int y = 0; y < kCellSize; ++y) {
            for (int x = 0; x < kCellSize; ++x) {
                // Pixel 0 maps to -1 and pixel 63 to 1. Rows run downwards but `p` has y up, hence
                // the flip.
                const Vector2 p = Vector2(x, kCellSize - 1 - y) * (2.0f / (kCellSize - 1)) - 1.0f;
                pixels[(corner.y + y) * sheet.Width() + corner.x + x] =
                    static_cast<std::uint8_t>(255 * Coverage(static_cast<SpriteShape>(shape), p));
            }
        }
    }
    return sheet;
}

DrawList::Area SpriteArea(SpriteShape shape) {
    constexpr float kSheetSize = kCellSize * kCellsPerRow;
    const Vector2 corner = CellCorner(static_cast<int>(shape));
    // Half a pixel is cut from each side, so that smooth filtering does not pick up the
    // neighbouring cells.
    return {(corner + 0.5f) / kSheetSize, (corner + (kCellSize - 0.5f)) / kSheetSize};
}

Texture MakeNoise() {
    std::vector<float> values(kNoiseSize * kNoiseSize, 0.5f);
    RandomSource random(7);
    float weight = 0.62f;
    // The weights 0.62, 0.285, 0.131 and 0.060 add up to about 1.1, so sums can stray a little
    // outside 0 to 1 and are clamped below. Each period must divide kNoiseSize, or the lattice
    // would not fit the picture.
    for (int period = 8; period <= 64; period *= 2, weight *= 0.46f) AddOctave(values, period, weight, random);

    Texture noise(kNoiseSize, kNoiseSize, Texture::Format::Alpha);
    std::ranges::transform(values, noise.EditPixels().begin(),
                           [](float value) { return static_cast<std::uint8_t>(255 * Clamp01(value)); });
    return noise;
}

}  // namespace Torvane::Engine
