/*
 * Holds the checked core of both streams: writes and reads of other values pass through WriteBytes
 * and ReadBytes, where a failure sticks and later calls move no data.
 */
#include "engine/base/ByteStream.h"

#include "engine/base/Strings.h"

namespace Torvane::Engine {

void ByteWriter::WriteBytes(ByteView data) {
    failed = failed || data.size() > Room();
    if (!failed) bytes.insert(bytes.end(), data.begin(), data.end());
}

// `maxBytes` must stay within 65535, the most the 16-bit count can hold.
void ByteWriter::WriteText(std::string_view text, std::size_t maxBytes) {
    const std::string_view fitting = Strings::CutUtf8(text, maxBytes);
    WriteU16(static_cast<std::uint16_t>(fitting.size()));
    WriteBytes(AsBytes(fitting));
}

void ByteWriter::Rewind(std::size_t size) {
    if (size < bytes.size()) bytes.resize(size);
    failed = false;
}

ByteView ByteReader::ReadBytes(std::size_t count) {
    failed = failed || count > Remaining();
    if (failed) return {};
    position += count;
    return bytes.subspan(position - count, count);
}

std::string ByteReader::ReadText(std::size_t maxBytes) {
    const std::size_t size = ReadU16();
    // Failing first makes ReadBytes return nothing, so the text comes out empty.
    if (size > maxBytes) MarkFailed();
    return Strings::ValidUtf8(AsText(ReadBytes(size)));
}

}  // namespace Torvane::Engine
