/*
 * Bounds text on the wire: cutting and writing pass the same capacity on, and reading checks the
 * received count before taking any text.
 */
#include "game/network/FixedString.h"

#include "engine/base/ByteStream.h"
#include "engine/base/Strings.h"

namespace Torvane {

std::string_view FixedString::Cut(std::string_view text) const { return Engine::Strings::CutUtf8(text, capacity); }

void FixedString::Write(Engine::ByteWriter& writer, std::string_view text) const { writer.WriteText(text, capacity); }

std::string FixedString::Read(Engine::ByteReader& reader) const {
    const std::size_t length = reader.ReadU16();
    // With kFixedString32, a count of 29 still passes and 30 does not.
    if (length > capacity) return {};
    return Engine::Strings::ValidUtf8(Engine::AsText(reader.ReadBytes(length)));
}

}  // namespace Torvane
