#pragma once

#include <memory>
#include <unordered_map>

#include "engine/ui/Style.h"
#include "engine/ui/paint/Coverage.h"

namespace Torvane::Engine {

class FontLibrary;
class Icon;

/// One texture that holds every glyph, icon and rounded corner in use, each drawn for its exact size in pixels, so
/// that a whole screen is sharp and takes a few draw calls.
class Atlas {
public:
    struct Piece {
        Area uv;
        Vector2 size{};    ///< Pixels; zero for a blank, or when the atlas is full.
        Vector2 offset{};  ///< See Coverage.
    };

    /// A glyph is kept in this many positions within a pixel, which keeps small text evenly spaced.
    static constexpr int kGlyphPhases = 3;

    explicit Atlas(FontLibrary& fonts);
    ~Atlas();

    /// Call between frames. If the last one ran out of room it starts afresh, on a larger texture if there can be one.
    void MakeRoom();
    const Texture& GetTexture() const { return *texture; }

    Piece Glyph(Typeface face, char32_t character, int pixelsPerEm, int phase);
    Piece Symbol(const Icon& icon, int pixels);
    /// The shape of a picture, scaled to so many pixels.
    Piece Silhouette(const Texture& picture, int width, int height);
    /// A rounded square with an odd side, whose middle row and column can be stretched. It is solid for `border` 0.
    Piece Corners(int radius, int border);

private:
    enum class Kind : std::uint8_t { Glyph, Symbol, Silhouette, Corners };

    struct Key {
        Kind kind;
        std::uintptr_t shape;
        int size;
        int variant;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    template <class Draw>
    Piece Find(const Key& key, Draw draw);
    Piece Store(const Coverage& coverage);

    FontLibrary& fonts;
    std::unique_ptr<Texture> texture;
    std::unordered_map<Key, Piece, KeyHash> pieces;
    std::vector<std::weak_ptr<const void>> pictures;  ///< Keeps the addresses in their keys from being reused.
    int side = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    bool full = true;
};

}  // namespace Torvane::Engine
