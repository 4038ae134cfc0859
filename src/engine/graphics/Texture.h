#pragma once

#include <memory>

#include "engine/base/ByteStream.h"
#include "engine/base/Color.h"
#include "engine/graphics/Identity.h"

namespace Torvane::Engine {

struct AssetFile;

/// A picture in memory, top row first. It reaches the graphics card when it is drawn, and again after a change.
class Texture {
public:
    enum class Format {
        Rgba,   ///< Four bytes a pixel, sRGB, not premultiplied.
        Alpha,  ///< One byte a pixel: how much white there is.
    };

    /// All zero.
    Texture(int width, int height, Format format = Format::Rgba);
    static std::shared_ptr<Texture> Load(const AssetFile& file);
    /// Reads PNG or JPEG. Throws for anything else, and for a picture too large to draw.
    static Texture Decode(ByteView encoded);
    Bytes EncodePng() const;
    Bytes EncodeJpeg(int quality = 75) const;

    int Width() const { return width; }
    int Height() const { return height; }
    Format GetFormat() const { return format; }
    ByteView Pixels() const { return pixels; }
    Color PixelAt(int x, int y) const;
    /// Counts as a change, so ask for it anew for each one.
    std::span<std::uint8_t> EditPixels();
    void MakeOpaque();

    unsigned Revision() const { return revision; }
    const Identity& GetIdentity() const { return identity; }

private:
    int Channels() const { return format == Format::Rgba ? 4 : 1; }

    int width, height;
    Format format;
    Bytes pixels;
    unsigned revision = 0;
    Identity identity;
};

}  // namespace Torvane::Engine
