#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane {

/// A value cannot be written, or the stream does not hold what the reader expects.
class BitStreamError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Untagged, bit-packed serialisation of the match statistics. Values are packed least-significant bit first; integers
/// take 7-bit groups, signed ones after zig-zag coding. Reads are checked, because the bytes come from a peer.
class BitStream {
public:
    static constexpr int kDefaultCapacity = 375;  ///< 32-bit words.
    static constexpr std::size_t kMaxStringLength = 255;

    explicit BitStream(int capacity = kDefaultCapacity);

    /// `text` as WriteString can carry it: "?" for each character beyond ASCII, and cut to the longest string.
    static std::string ToWireText(std::string_view text);

    /// Appends the low `count` (1..32) bits of `value`.
    void WriteBits(int count, std::uint32_t value);
    void WriteBool(bool value) { WriteBits(1, value); }
    void WriteByte(std::uint8_t value) { WriteBits(8, value); }
    void WriteUInt(std::uint32_t value);
    void WriteInt(std::int32_t value);
    void WriteUShort(std::uint16_t value) { WriteUInt(value); }
    void WriteShort(std::int16_t value) { WriteInt(value); }
    void WriteLong(std::int64_t value);
    /// Throws for text that is too long or not ASCII.
    void WriteString(std::string_view value);

    std::uint32_t ReadBits(int count);
    bool ReadBool() { return ReadBits(1) != 0; }
    std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadBits(8)); }
    std::uint32_t ReadUInt();
    std::int32_t ReadInt();
    std::uint16_t ReadUShort() { return static_cast<std::uint16_t>(ReadUInt()); }
    std::int16_t ReadShort() { return static_cast<std::int16_t>(ReadInt()); }
    std::int64_t ReadLong();
    std::string ReadString();
    /// Reads the length of a list whose entries take at least a byte each; throws if the rest cannot hold as many.
    int ReadCount();

    /// Bits and bytes written so far.
    int BitLength() const { return writeBit; }
    int ByteLength() const { return (writeBit + 7) / 8; }
    /// Appends the end marker and copies as much as fits. Returns the byte length with the marker.
    int ToBytes(std::span<std::uint8_t> destination);
    /// Loads `source` for reading. The end marker may be missing.
    void FromBytes(std::span<const std::uint8_t> source);
    void Clear() { readBit = writeBit = readableBits = 0; }

private:
    int readBit = 0;
    int writeBit = 0;
    /// Where reading must stop. After FromBytes this is the whole source, since its last set bit may be data.
    int readableBits = 0;
    std::vector<std::uint32_t> words;
};

/// A record with a bit form.
class INetworkSerializable {
public:
    virtual void Serialize(BitStream& writer) const = 0;
    virtual void Deserialize(BitStream& reader) = 0;

protected:
    ~INetworkSerializable() = default;
};

}  // namespace Torvane
