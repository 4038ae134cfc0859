/*
 * Keeps a picture's pixels in one packed block and converts them from and to encoded files with
 * the stb libraries. Decode builds its result through the public constructor, so decoded and blank
 * pictures meet the same limits on size. Changes go through EditPixels, whose growing revision
 * tells a holder of an older copy that it is out of date.
 */
#include "engine/graphics/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
#include <cstring>

#include "engine/base/Error.h"
#include "engine/content/ContentLibrary.h"

namespace Torvane::Engine {
namespace {

// At this limit an RGBA picture takes 2^30 bytes, so the int arithmetic in PixelAt still holds
// every index.
constexpr int kLongestSide = 16384;

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kLongestSide || height > kLongestSide)
        Fail("a picture cannot be {} x {} pixels", width, height);
}

// The stb writers may call this many times for one picture, so it adds to what is there.
void Append(void* bytes, void* data, int size) {
    auto& encoded = *static_cast<Bytes*>(bytes);
    encoded.insert(encoded.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

}  // namespace

Texture::Texture(int width, int height, Format format) : width(width), height(height), format(format) {
    CheckSize(width, height);
    // The cast comes first so that the whole product is computed in the wider type.
    pixels.resize(static_cast<std::size_t>(width) * height * Channels());
}

std::shared_ptr<Texture> Texture::Load(const AssetFile& file) { return std::make_shared<Texture>(Decode(file.bytes)); }

Texture Texture::Decode(ByteView encoded) {
    const int size = static_cast<int>(encoded.size());
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so a picture of a forbidden size fails in the constructor below
    // before it is decoded.
    if (!stbi_info_from_memory(encoded.data(), size, &width, &height, &channels)) Fail("not a picture");
    Texture texture(width, height);
    // Asks for four channels whatever the file has, so the decoded block matches `pixels` in size.
    // The pointer frees it on every way out, including a throw.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(encoded.data(), size, &width, &height, &channels, texture.Channels()), stbi_image_free);
    if (!decoded) Fail("a damaged picture: {}", stbi_failure_reason());
    std::copy_n(decoded.get(), texture.pixels.size(), texture.pixels.begin());
    return texture;
}

Bytes Texture::EncodePng() const {
    Bytes encoded;
    // The final 0 is the stride, which stb takes to mean rows without gaps.
    if (!stbi_write_png_to_func(Append, &encoded, width, height, Channels(), pixels.data(), 0))
        Fail("cannot make a PNG");
    return encoded;
}

Bytes Texture::EncodeJpeg(int quality) const {
    Bytes encoded;
    // JPEG has no alpha, so stb leaves that channel out.
    if (!stbi_write_jpg_to_func(Append, &encoded, width, height, Channels(), pixels.data(), quality))
        Fail("cannot make a JPEG");
    return encoded;
}

Color Texture::PixelAt(int x, int y) const {
    const auto channel = [&](int index) { return pixels.at((y * width + x) * Channels() + index) / 255.0f; };
    if (format == Format::Alpha) return kWhite.WithAlpha(channel(0));
    return {channel(0), channel(1), channel(2), channel(3)};
}

std::span<std::uint8_t> Texture::EditPixels() {
    ++revision;
    return pixels;
}

void Texture::MakeOpaque() {
    const auto bytes = EditPixels();
    if (format == Format::Alpha) {
        // The only byte of such a pixel is its alpha, so the picture becomes solid white.
        std::ranges::fill(bytes, 255);
        return;
    }
    // A pixel at a time as one word, which the compiler turns into wide stores: byte by byte, it was a millisecond
    // of every captured frame at 720p.
    constexpr std::array<std::uint8_t, 4> kOpaque{0, 0, 0, 255};
    std::uint32_t mask = 0;
    // Copying the bytes in memory order puts the 255 over the alpha byte on little and big endian
    // machines alike.
    std::memcpy(&mask, kOpaque.data(), sizeof mask);
    // RGBA data is a multiple of four bytes long, so no pixel is left over at the end.
    for (std::size_t pixel = 0; pixel + sizeof mask <= bytes.size(); pixel += sizeof mask) {
        std::uint32_t word = 0;
        std::memcpy(&word, &bytes[pixel], sizeof word);
        word |= mask;
        std::memcpy(&bytes[pixel], &word, sizeof word);
    }
}

}  // namespace Torvane::Engine
