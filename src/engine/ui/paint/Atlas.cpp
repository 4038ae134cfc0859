/*
 * Draws small coverage pictures on demand and packs them into one alpha texture, shelf by shelf.
 * Each public request builds a key and goes through Find, which returns the cached piece or has it
 * drawn and passed to Store. MakeRoom must run before the first request, because it creates the
 * texture, and after that only between frames, because it drops every piece handed out so far.
 */
#include "engine/ui/paint/Atlas.h"

#include <utility>

#include "engine/graphics/Texture.h"
#include "engine/ui/paint/FontLibrary.h"
#include "engine/ui/paint/Icon.h"

namespace Torvane::Engine {
namespace {

constexpr int kSmallestSide = 1024;
constexpr int kLargestSide = 4096;
constexpr int kGap = 1;  ///< Between pieces, so that filtering never reaches a neighbour.

// The outer edge coincides with the picture's edge. Radius 4 without a border gives a side of 2 *
// 5 + 1 = 11, so the middle pixel lies beyond both the rounding and the border: it is solid for
// border 0 and empty otherwise. Painter stretches that pixel.
Coverage DrawCorners(int radius, int border) {
    const int size = 2 * (std::max(radius, border) + 1) + 1;
    const float half = static_cast<float>(size) / 2;
    return Coverage::FromDistance(size, [&](Vector2 point) {
        const Vector2 beyond = glm::abs(point - half) - (half - static_cast<float>(radius));
        const float outer =
            Length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - static_cast<float>(radius);
        return border == 0 ? outer : std::max(outer, -outer - static_cast<float>(border));
    });
}

Coverage DrawSilhouette(const Texture& picture, int width, int height) {
    constexpr int kSamples = 4;  // Along each side of a pixel.
    Coverage result{width, height, {}, {}};
    for (int pixel = 0; pixel < width * height; ++pixel) {
        float covered = 0;
        for (int sample = 0; sample < kSamples * kSamples; ++sample) {
            // Takes the nearest texel for each of 16 samples in a 4 by 4 grid. With 4 opaque
            // samples, 4 * 255 / 16 rounds to 64.
            const int x = (pixel % width * kSamples + sample % kSamples) * picture.Width() / (width * kSamples);
            const int y = (pixel / width * kSamples + sample / kSamples) * picture.Height() / (height * kSamples);
            covered += picture.PixelAt(x, y).a;
        }
        result.pixels.push_back(static_cast<std::uint8_t>(RoundToInt(covered * 255 / (kSamples * kSamples))));
    }
    return result;
}

}  // namespace

std::size_t Atlas::KeyHash::operator()(const Key& key) const {
    return ((key.shape * 521 + key.size) * 17 + key.variant) * 5 + static_cast<std::size_t>(key.kind);
}

Atlas::Atlas(FontLibrary& fonts) : fonts(fonts) {}
Atlas::~Atlas() = default;

void Atlas::MakeRoom() {
    if (!full) return;
    // The side starts at 0, which the clamp lifts to 1024; later calls give 2048, then 4096, where
    // it stays and the texture is merely emptied.
    side = Clamp(side * 2, kSmallestSide, kLargestSide);
    texture = std::make_unique<Texture>(side, side, Texture::Format::Alpha);
    pieces.clear();
    pictures.clear();
    shelfX = shelfY = kGap;
    shelfHeight = 0;
    full = false;
}

template <class Draw>
Atlas::Piece Atlas::Find(const Key& key, Draw draw) {
    if (const auto found = pieces.find(key); found != pieces.end()) return found->second;
    // Blanks are cached too, so a space is rasterized once. A piece that found no room also stays
    // blank until MakeRoom clears the map.
    return pieces[key] = Store(draw());
}

Atlas::Piece Atlas::Glyph(Typeface face, char32_t character, int pixelsPerEm, int phase) {
    // Face and phase share one number: face 2 with phase 1 gives 2 * 3 + 1 = 7. The phase must
    // stay below kGlyphPhases, or it would collide with the next face.
    return Find({Kind::Glyph, character, pixelsPerEm, static_cast<int>(face) * kGlyphPhases + phase}, [&] {
        return fonts.Rasterize(face, character, pixelsPerEm, static_cast<float>(phase) / kGlyphPhases);
    });
}

Atlas::Piece Atlas::Symbol(const Icon& icon, int pixels) {
    return Find({Kind::Symbol, reinterpret_cast<std::uintptr_t>(&icon), pixels, 0},
                [&] { return icon.Rasterize(pixels); });
}

Atlas::Piece Atlas::Silhouette(const Texture& picture, int width, int height) {
    const Identity& identity = picture.GetIdentity();
    return Find({Kind::Silhouette, reinterpret_cast<std::uintptr_t>(identity.Address()), width, height}, [&] {
        pictures.push_back(identity.Watch());
        return DrawSilhouette(picture, width, height);
    });
}

Atlas::Piece Atlas::Corners(int radius, int border) {
    return Find({Kind::Corners, 0, radius, border}, [&] { return DrawCorners(radius, border); });
}

Atlas::Piece Atlas::Store(const Coverage& coverage) {
    if (coverage.pixels.empty()) return {};
    // With a side of 1024, a piece 30 wide at x 1000 needs 1031, so it opens a new shelf below the
    // tallest piece of this one.
    if (shelfX + coverage.width + kGap > side) {
        shelfX = kGap;
        shelfY += std::exchange(shelfHeight, 0) + kGap;
    }
    // Still no fit means too wide, or no height left. The frame goes on without the piece, and the
    // flag makes the next MakeRoom start afresh.
    if (shelfX + coverage.width + kGap > side || shelfY + coverage.height + kGap > side) {
        full = true;
        return {};
    }
    const auto target = texture->EditPixels().begin();
    for (int y = 0; y < coverage.height; ++y) {
        std::copy_n(coverage.pixels.begin() + y * coverage.width, coverage.width,
                    target + (shelfY + y) * side + shelfX);
    }
    const Vector2 corner(shelfX, shelfY);
    const Vector2 size(coverage.width, coverage.height);
    shelfX += coverage.width + kGap;
    shelfHeight = std::max(shelfHeight, coverage.height);
    return {{corner / static_cast<float>(side), (corner + size) / static_cast<float>(side)}, size, coverage.offset};
}

}  // namespace Torvane::Engine
