#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Half.h"

namespace Torvane::Engine {

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from streams as they lie");

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

/// Appends little-endian values. One that would pass the capacity is left out and marks the writer as failed.
class ByteWriter {
public:
    explicit ByteWriter(std::size_t capacity = std::numeric_limits<std::size_t>::max()) : capacity(capacity) {}

    void WriteU8(std::uint8_t value) { Write(value); }
    void WriteU16(std::uint16_t value) { Write(value); }
    void WriteI16(std::int16_t value) { Write(value); }
    void WriteU32(std::uint32_t value) { Write(value); }
    void WriteI32(std::int32_t value) { Write(value); }
    void WriteU64(std::uint64_t value) { Write(value); }
    void WriteFloat(float value) { Write(value); }
    void WriteBool(bool value) { WriteU8(value ? 1 : 0); }
    void WriteHalf(float value) { WriteU16(FloatToHalf(value)); }
    void WriteBytes(ByteView data);
    /// A 16-bit byte count and the text, cut to `maxBytes` between characters.
    void WriteText(std::string_view text, std::size_t maxBytes);

    /// Overwrites a byte written earlier, such as a count that was not known yet.
    void Patch(std::size_t position, std::uint8_t value) { bytes.at(position) = value; }
    /// Takes back all but the first `size` bytes and forgets a failure. The memory is kept.
    void Rewind(std::size_t size = 0);

    bool Failed() const { return failed; }
    std::size_t Size() const { return bytes.size(); }
    std::size_t Room() const { return capacity - bytes.size(); }
    const Bytes& Data() const { return bytes; }

private:
    template <class T>
    void Write(T value) {
        WriteBytes({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }

    Bytes bytes;
    std::size_t capacity;
    bool failed = false;
};

/// Reads little-endian values from bytes that nobody vouches for. A read past the end marks the reader as failed, and
/// from then on every read gives zero, so a record can be read whole and checked once.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : bytes(bytes) {}

    std::uint8_t ReadU8() { return Read<std::uint8_t>(); }
    std::uint16_t ReadU16() { return Read<std::uint16_t>(); }
    std::int16_t ReadI16() { return Read<std::int16_t>(); }
    std::uint32_t ReadU32() { return Read<std::uint32_t>(); }
    std::int32_t ReadI32() { return Read<std::int32_t>(); }
    std::uint64_t ReadU64() { return Read<std::uint64_t>(); }
    float ReadFloat() { return Read<float>(); }
    bool ReadBool() { return ReadU8() != 0; }
    float ReadHalf() { return HalfToFloat(ReadU16()); }
    /// A view into the reader's bytes; empty on failure.
    ByteView ReadBytes(std::size_t count);
    /// The counterpart of WriteText. A longer text fails; bytes that are not UTF-8 become "?".
    std::string ReadText(std::size_t maxBytes);

    /// For a caller that has read a value which cannot be.
    void MarkFailed() { failed = true; }
    bool Failed() const { return failed; }
    std::size_t Position() const { return position; }
    std::size_t Remaining() const { return failed ? 0 : bytes.size() - position; }

private:
    template <class T>
    T Read() {
        T value{};
        if (const ByteView data = ReadBytes(sizeof value); !data.empty())
            std::memcpy(&value, data.data(), sizeof value);
        return value;
    }

    ByteView bytes;
    std::size_t position = 0;
    bool failed = false;
};

}  // namespace Torvane::Engine
