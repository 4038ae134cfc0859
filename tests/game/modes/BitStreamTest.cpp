/*
 * Pins the exact bits that BitStream produces and checks that they are read back, that text it
 * cannot carry is refused and that malformed input throws. Written collects the bytes of a fresh
 * stream after a callback has filled it, and Loaded goes the other way.
 */
#include "game/modes/stats/BitStream.h"

#include "support/TestSupport.h"

#include <limits>

namespace Torvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Testing::ErrorOf;

Bytes Written(const std::function<void(BitStream&)>& write) {
    BitStream stream;
    write(stream);
    Bytes bytes(64);
    // ToBytes returns the number of bytes used, to which the buffer is cut. What a test writes
    // must fit in 64 bytes, marker included.
    bytes.resize(static_cast<std::size_t>(stream.ToBytes(bytes)));
    return bytes;
}

BitStream Loaded(const Bytes& bytes) {
    BitStream stream;
    stream.FromBytes(bytes);
    return stream;
}

TEST(BitStream, PacksValuesAndTheEndMarker) {
    // Signed values are zigzagged, then sent in groups of seven bits, low group first: 300 becomes
    // 600, which is 4 * 128 + 88, hence 0x58 with the continuation bit and then 4. The last byte
    // holds the end marker, a single 1 bit.
    EXPECT_EQ(Written([](BitStream& s) { s.WriteInt(300); }), (Bytes{0xD8, 0x04, 0x01}));
    EXPECT_EQ(Written([](BitStream& s) { s.WriteInt(-1); }), (Bytes{0x01, 0x01}));
    EXPECT_EQ(Written([](BitStream& s) { s.WriteUInt(127); }), (Bytes{0x7F, 0x01}));
    EXPECT_EQ(Written([](BitStream& s) { s.WriteUInt(128); }), (Bytes{0x80, 0x01, 0x01}));
    // Nothing is aligned to bytes: the flag takes bit 0, 0x41 moves up by one to 0x82, and the
    // marker lands on bit 9.
    EXPECT_EQ(Written([](BitStream& s) { s.WriteBool(true), s.WriteByte(0x41); }), (Bytes{0x83, 0x02}));
    EXPECT_EQ(Written([](BitStream& s) { s.WriteString("abc"); }), (Bytes{0x03, 0x61, 0xF1, 0x38}));
    // A long goes as two signed halves, the low one first. Here the low half is the smallest int,
    // which zigzags to 0xFFFFFFFF, and the high half is 0.
    EXPECT_EQ(Written([](BitStream& s) { s.WriteLong(0x80000000); }),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00, 0x01}));
}

TEST(BitStream, ReadsExtremesBackAcrossWordsAndGrowth) {
    const std::int64_t values[] = {0, -1, -0x80000000LL, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
    const std::string longest(255, '~');
    BitStream writer(1);
    // The single bit before each long shifts it, so the values straddle byte and word borders.
    for (const std::int64_t value : values) writer.WriteBool(value < 0), writer.WriteLong(value);
    writer.WriteString(longest);
    const int bits = writer.BitLength();
    // The extra byte leaves room for the marker even when the bits fill whole bytes.
    Bytes bytes(static_cast<std::size_t>(bits / 8 + 1));
    writer.ToBytes(bytes);

    BitStream reader = Loaded(bytes);
    EXPECT_EQ(reader.BitLength(), bits);
    for (const std::int64_t value : values) {
        EXPECT_EQ(reader.ReadBool(), value < 0);
        EXPECT_EQ(reader.ReadLong(), value);
    }
    EXPECT_EQ(reader.ReadString(), longest);
}

TEST(BitStream, RefusesTextThatSevenBitsCannotCarry) {
    EXPECT_EQ(ErrorOf([] { BitStream().WriteString(std::string(256, 'a')); }), "value length exceeded");
    EXPECT_EQ(ErrorOf([] { BitStream().WriteString("café"); }), "Cannot convert to ASCII: é");
    // The length is checked first, and counts characters, not bytes.
    const auto repeated = [](int count, std::string_view character) {
        std::string text;
        for (int i = 0; i < count; ++i) text += character;
        return text;
    };
    EXPECT_EQ(ErrorOf([&] { BitStream().WriteString(repeated(200, "é")); }), "Cannot convert to ASCII: é");
    EXPECT_EQ(ErrorOf([&] { BitStream().WriteString(repeated(256, "é")); }), "value length exceeded");
    // A character outside the basic plane counts as two, as in UTF-16, so 128 of them make 256.
    EXPECT_EQ(ErrorOf([&] { BitStream().WriteString(repeated(128, "🐺")); }), "value length exceeded");
    EXPECT_EQ(BitStream::ToWireText("Zoë 狼!"), "Zo? ?!");
    EXPECT_EQ(BitStream::ToWireText(std::string(300, 'a')).size(), 255u);
}

TEST(BitStream, DistrustsThePeersBytes) {
    EXPECT_THROW(Loaded({}).ReadBool(), BitStreamError);
    // The continuation bit is set in every group, so the number never ends.
    EXPECT_THROW(Loaded(Bytes(9, 0xFF)).ReadUInt(), BitStreamError);
    EXPECT_THROW(Loaded({200, 'a'}).ReadString(), BitStreamError);
    // 0x01 and 0x06 are the zigzag forms of -1 and 3.
    EXPECT_THROW(Loaded({0x01, 0, 0}).ReadCount(), BitStreamError) << "a count of -1";
    EXPECT_THROW(Loaded({0x06, 0, 0}).ReadCount(), BitStreamError) << "three entries in two bytes";
}

}  // namespace
}  // namespace Torvane
