#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Torvane {

namespace Engine {
class ByteReader;
class ByteWriter;
}  // namespace Engine

/// A kind of bounded UTF-8 text on the wire: a 16-bit byte count, then that many bytes.
struct FixedString {
    std::size_t capacity;  ///< Bytes of text.

    /// As many whole characters of `text` as fit.
    std::string_view Cut(std::string_view text) const;
    void Write(Engine::ByteWriter& writer, std::string_view text) const;
    /// A count beyond the capacity gives the empty text and consumes nothing more.
    std::string Read(Engine::ByteReader& reader) const;
};

inline constexpr FixedString kFixedString32{29};
inline constexpr FixedString kFixedString64{61};
inline constexpr FixedString kFixedString512{509};

}  // namespace Torvane
