/*
 * Packs values into 32-bit words at a running bit position and reads them back from a second
 * position. Everything goes through WriteBits and ReadBits; integers, strings and counts are
 * layers on top. The stream holds no tags, so a reader must ask for the same types in the same
 * order as the writer. ToBytes and FromBytes convert between the words and a byte array whose last
 * set bit marks the end.
 */
#include "game/modes/stats/BitStream.h"

#include <algorithm>
#include <bit>

namespace Torvane {
namespace {

constexpr int kWordBits = 32;
constexpr int kGroupBits = 7;
constexpr std::uint32_t kGroupMask = 0x7F;
constexpr std::uint32_t kMoreGroups = 0x80;
constexpr int kCharacterBits = 7;

// The 64-bit one keeps the shift valid for a count of 32, which gives 0xFFFFFFFF.
std::uint64_t LowBits(int count) { return (std::uint64_t{1} << count) - 1; }
bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }
bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// The length that the stream's limit counts: 16-bit units, of which a character beyond U+FFFF takes two.
std::size_t Utf16Length(std::string_view text) {
    // Lead bytes are counted once and those of four-byte characters a second time: U+1F600 is F0
    // 9F 98 80 in UTF-8 and counts 1 + 1 = 2.
    return std::ranges::count_if(text, [](char byte) { return !IsUtf8Continuation(byte); }) +
           std::ranges::count_if(text, [](char byte) { return static_cast<unsigned char>(byte) >= 0xF0; });
}

/// The whole UTF-8 character that `text` starts with.
std::string_view FirstCharacter(std::string_view text) {
    // Starts at 1 so that even a stray continuation byte is consumed and ToWireText always moves
    // forward. The text must not be empty.
    std::size_t length = 1;
    while (length < text.size() && IsUtf8Continuation(text[length])) ++length;
    return text.substr(0, length);
}

}  // namespace

BitStream::BitStream(int capacity) : words(static_cast<std::size_t>(std::max(capacity, 1))) {}

std::string BitStream::ToWireText(std::string_view text) {
    std::string result;
    while (!text.empty() && result.size() < kMaxStringLength) {
        const bool ascii = IsAscii(text.front());
        result += ascii ? text.front() : '?';
        text.remove_prefix(ascii ? 1 : FirstCharacter(text).size());
    }
    return result;
}

void BitStream::WriteBits(int count, std::uint32_t value) {
    const auto word = static_cast<std::size_t>(writeBit / kWordBits);
    const int used = writeBit % kWordBits;
    // A value may spill into the next word, so that one must exist too.
    if (word + 1 >= words.size()) words.resize(2 * words.size() + 1);

    // Bits above the write position are discarded here, so words left over from before a Clear
    // need no zeroing. With 30 bits used, a 5-bit value puts 2 bits into this word and 3 into the
    // next.
    const std::uint64_t merged = (words[word] & LowBits(used)) | ((value & LowBits(count)) << used);
    words[word] = static_cast<std::uint32_t>(merged);
    words[word + 1] = static_cast<std::uint32_t>(merged >> kWordBits);
    writeBit += count;
    readableBits = writeBit;
}

void BitStream::WriteUInt(std::uint32_t value) {
    // Low groups go first, each with the high bit set while more follow: 300 becomes 0xAC, 0x02.
    for (; value > kGroupMask; value >>= kGroupBits) WriteBits(8, (value & kGroupMask) | kMoreGroups);
    WriteBits(8, value);
}

void BitStream::WriteInt(std::int32_t value) {
    // The sign moves to the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    WriteUInt((static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31));
}

void BitStream::WriteLong(std::int64_t value) {
    WriteInt(static_cast<std::int32_t>(value));
    WriteInt(static_cast<std::int32_t>(value >> kWordBits));
}

void BitStream::WriteString(std::string_view value) {
    if (Utf16Length(value) > kMaxStringLength) throw BitStreamError("value length exceeded");
    if (const auto bad = std::ranges::find_if_not(value, IsAscii); bad != value.end())
        throw BitStreamError("Cannot convert to ASCII: " + std::string(FirstCharacter({bad, value.end()})));

    // Only ASCII is left at this point, so the byte count equals the length checked above and fits
    // the one-byte prefix.
    WriteByte(static_cast<std::uint8_t>(value.size()));
    for (const char character : value) WriteBits(kCharacterBits, static_cast<std::uint32_t>(character));
}

std::uint32_t BitStream::ReadBits(int count) {
    // Compares against what is left, so the read position does not move when the check fails.
    if (count > readableBits - readBit) throw BitStreamError("read past the end of the bit stream");

    const auto word = static_cast<std::size_t>(readBit / kWordBits);
    std::uint64_t window = words[word];
    if (word + 1 < words.size()) window |= std::uint64_t{words[word + 1]} << kWordBits;
    window >>= readBit % kWordBits;
    readBit += count;
    return static_cast<std::uint32_t>(window & LowBits(count));
}

std::uint32_t BitStream::ReadUInt() {
    std::uint32_t value = 0;
    // At most five groups are read, at shifts 0 to 28; a fifth one that still announces more is
    // rejected.
    for (int shift = 0; shift < kWordBits; shift += kGroupBits) {
        const std::uint32_t group = ReadBits(8);
        value |= (group & kGroupMask) << shift;
        if (!(group & kMoreGroups)) return value;
    }
    throw BitStreamError("variable-length integer is too long");
}

std::int32_t BitStream::ReadInt() {
    const std::uint32_t zigZag = ReadUInt();
    return static_cast<std::int32_t>((zigZag >> 1) ^ (0u - (zigZag & 1)));
}

std::int64_t BitStream::ReadLong() {
    // Read in a statement of its own to fix the order, and made unsigned so that a negative low
    // half does not spread its sign over the high half.
    const auto low = static_cast<std::uint32_t>(ReadInt());
    return (std::int64_t{ReadInt()} << kWordBits) | low;
}

std::string BitStream::ReadString() {
    std::string value(ReadByte(), '\0');
    for (char& character : value) character = static_cast<char>(ReadBits(kCharacterBits));
    return value;
}

int BitStream::ReadCount() {
    const std::int32_t count = ReadInt();
    // Bounds the count by the bytes that remain, so a false length cannot make the caller build a
    // huge list.
    if (count < 0 || count > (readableBits - readBit) / 8) throw BitStreamError("count exceeds the bit stream");
    return count;
}

int BitStream::ToBytes(std::span<std::uint8_t> destination) {
    // The marker is written into the stream itself, so every call appends another one.
    WriteBool(true);
    const std::size_t length = std::min(destination.size(), static_cast<std::size_t>(ByteLength()));
    for (std::size_t i = 0; i < length; ++i) destination[i] = static_cast<std::uint8_t>(words[i / 4] >> (i % 4 * 8));
    return ByteLength();
}

void BitStream::FromBytes(std::span<const std::uint8_t> source) {
    words.assign(source.size() / 4 + 1, 0);
    for (std::size_t i = 0; i < source.size(); ++i) words[i / 4] |= std::uint32_t{source[i]} << (i % 4 * 8);

    readBit = 0;
    readableBits = static_cast<int>(source.size() * 8);
    // Finds the marker as the highest set bit of the last byte: for a single byte 0b00000101 there
    // are 5 leading zeros, so 8 - 1 - 5 = 2 data bits come before it.
    writeBit = source.empty() ? 0 : std::max(0, readableBits - 1 - std::countl_zero(source.back()));
}

}  // namespace Torvane
