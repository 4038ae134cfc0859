/*
 * Byte-wise text helpers that leave their input untouched. Trim and CutUtf8 return views into the
 * caller's text, which must outlive them; the others that produce text build new strings.
 */
#include "engine/base/Strings.h"

#include <utf8cpp/utf8.h>

#include <algorithm>

namespace Torvane::Engine::Strings {
namespace {

std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        // 'C' - 'A' + 'a' gives 'c'. Bytes of multi-byte characters lie outside both letter ranges
        // and pass through.
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return result;
}

}  // namespace

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }

std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // "a,,b" gives "a", "" and "b"; the last piece is what remains after the loop.
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 forever without shortening the text. Inserted text is not
    // searched again.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

bool IsPrintableAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; });
}

std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Continuation bytes look like 10xxxxxx. If the first byte cut off is one, the cut splits a
    // character and moves back: "é" cut to 1 byte becomes empty.
    const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    while (maxBytes > 0 && continues(text[maxBytes])) --maxBytes;
    return text.substr(0, maxBytes);
}

std::string ValidUtf8(std::string_view text) {
    std::string result;
    for (auto at = text.begin();; ++at) {
        const auto bad = utf8::find_invalid(at, text.end());
        result.append(at, bad);
        if (bad == text.end()) return result;
        result += '?';
        // The loop's ++at then steps over this one bad byte.
        at = bad;
    }
}

}  // namespace Torvane::Engine::Strings
