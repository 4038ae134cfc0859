/*
 * Holds JSON values as a kind with one field per sort of content, and leaves reading and writing
 * text to nlohmann's library. Parse runs the library's event parser into a JsonBuilder, which
 * stacks the open containers and hands each finished one to its parent. Dump goes the other way,
 * through a library tree built by recursion. Null reads as an empty container and turns into a
 * real one on the first edit, which the lookups and editing methods rely on.
 */
#include "engine/base/Json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"

namespace Torvane::Engine {
namespace {

// Containers open at once. For parsed values this also bounds the recursion in ToLibrary and in
// the comparison.
constexpr std::size_t kMaxDepth = 128;
// Indexed by the number of the Kind, so the order must follow that enum.
constexpr const char* kKindNames[] = {"null",   "a boolean", "a whole number", "a number",
                                      "a text", "a list",    "an object"};

nlohmann::ordered_json ToLibrary(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null: return nullptr;
        case Json::Kind::Bool: return json.AsBool();
        case Json::Kind::Integer: return json.AsInt64();
        case Json::Kind::Real: return json.AsDouble();
        case Json::Kind::String: return json.AsString();
        case Json::Kind::Array: {
            auto array = nlohmann::ordered_json::array();
            for (const Json& item : json.Items()) array.push_back(ToLibrary(item));
            return array;
        }
        case Json::Kind::Object: break;
    }
    auto object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : json.Members()) object[name] = ToLibrary(value);
    return object;
}

}  // namespace

/// Turns the parser's events into a value.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Put({}); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(std::int64_t value) override { return Put(value); }
    // The parser reports whole numbers without a minus sign here. One above the signed 64-bit
    // range, such as 9223372036854775808, becomes a real and may lose its last digits.
    bool number_unsigned(std::uint64_t value) override {
        return std::in_range<std::int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(std::string& name) override {
        // The member starts as null; the value that follows is put into it by Put or, for a
        // container, by Close.
        open.back().members.push_back({std::move(name), {}});
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        // What the parser last read stays out of the message, as it may be part of a secret.
        const std::string_view message = error.what();
        const std::size_t start = message.find("] ") + 2;
        // Cuts off the library's bracketed error id in front. Without a "; last read" part the
        // length is huge, and substr takes all the rest.
        problem = message.substr(start, message.find("; last read") - start);
        return false;
    }

    Json result;
    // Stands unless parse_error replaces it: when Open returns false the parser stops without
    // reporting an error of its own.
    std::string problem = "nested too deeply";

private:
    // A value goes to one of three places: it is the whole result when nothing is open, the next
    // item of an open array, or the value of the member that `key` added last.
    bool Put(Json value) {
        if (open.empty()) {
            result = std::move(value);
        } else if (open.back().IsArray()) {
            open.back().items.push_back(std::move(value));
        } else {
            open.back().members.back().value = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        open.push_back(std::move(container));
        return open.size() <= kMaxDepth;
    }

    bool Close() {
        // The container must leave the stack before Put runs, since Put adds to whatever is on
        // top, which is then the parent.
        Json finished = std::move(open.back());
        open.pop_back();
        return Put(std::move(finished));
    }

    // From the outermost to the innermost container.
    std::vector<Json> open;
};

Json::Json() = default;
Json::Json(std::nullptr_t) {}
// A bool lives in `integer` as 0 or 1.
Json::Json(bool value) : kind(Kind::Bool), integer(value) {}
// Fills `real` too, so that AsDouble and the comparison with a real can read that field for both
// number kinds.
Json::Json(std::int64_t value) : kind(Kind::Integer), integer(value), real(static_cast<double>(value)) {}
// Plain widening would turn 0.1f into 0.10000000149011612. It is used only if the decimal text
// does not parse.
Json::Json(float value) : Json(Strings::Parse<double>(fmt::format("{}", value)).value_or(value)) {}
Json::Json(double value) : kind(Kind::Real), real(value) {}
Json::Json(std::string value) : kind(Kind::String), text(std::move(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
// Without this overload a string literal would convert to bool, which C++ prefers to a conversion
// through a string class.
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::Array(std::vector<Json> items) {
    Json array;
    // EditItems turns the null into an array, even when there are no items.
    array.EditItems() = std::move(items);
    return array;
}

Json Json::Object(std::initializer_list<Member> members) {
    Json object;
    object.kind = Kind::Object;
    object.members = members;
    return object;
}

Json Json::Parse(std::string_view text, std::string_view origin) {
    JsonBuilder builder;
    // The two flags refuse text after the value and skip comments.
    if (!nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true)) {
        Fail("{}: {}", origin, builder.problem);
    }
    return std::move(builder.result);
}

std::string Json::Dump(int indent) const {
    return ToLibrary(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Json::Expect(Kind expected) const {
    if (kind == expected) return;
    Fail("expected {}, found {}", kKindNames[static_cast<int>(expected)], kKindNames[static_cast<int>(kind)]);
}

bool Json::AsBool() const {
    Expect(Kind::Bool);
    return integer != 0;
}

std::int64_t Json::AsInt64() const {
    // 3.0 gives 3, while 2.5 falls through to the error. The bound comes before the cast because
    // casting a real of 2^63 or more is undefined; it also stops infinity, and NaN fails the
    // comparison with itself.
    if (kind == Kind::Real && std::trunc(real) == real && std::abs(real) < 0x1p63)
        return static_cast<std::int64_t>(real);
    Expect(Kind::Integer);
    return integer;
}

int Json::AsInt() const {
    const std::int64_t value = AsInt64();
    if (!std::in_range<int>(value)) Fail("{} is out of range", value);
    return static_cast<int>(value);
}

double Json::AsDouble() const {
    // Expect cannot pass here; it is called for its message, "expected a number".
    if (!IsNumber()) Expect(Kind::Real);
    return real;
}

const std::string& Json::AsString() const {
    Expect(Kind::String);
    return text;
}

const std::vector<Json>& Json::Items() const {
    if (!IsNull()) Expect(Kind::Array);
    return items;
}

std::vector<Json>& Json::EditItems() {
    if (IsNull()) kind = Kind::Array;
    Expect(Kind::Array);
    return items;
}

void Json::Add(Json item) { EditItems().push_back(std::move(item)); }

const Json& Json::At(std::size_t index) const {
    // Items checks the kind first. Asking for index 2 of two entries fails with "expected at least
    // 3 entries, found 2".
    if (index >= Items().size()) Fail("expected at least {} entries, found {}", index + 1, items.size());
    return items[index];
}

const std::vector<Json::Member>& Json::Members() const {
    if (!IsNull()) Expect(Kind::Object);
    return members;
}

const Json& Json::operator[](std::string_view name) const {
    // One shared null, so a chain such as json["a"]["b"] reads as null when "a" is missing instead
    // of throwing.
    static const Json kMissing;
    const auto found = std::ranges::find(Members(), name, &Member::name);
    return found == members.end() ? kMissing : found->value;
}

// Looks at the members without a kind check, so a value that is not an object gives false rather
// than an Error.
bool Json::Has(std::string_view name) const { return std::ranges::find(members, name, &Member::name) != members.end(); }

// The reference points into the member list, so adding or removing another member can invalidate
// it.
Json& Json::Edit(std::string_view name) {
    if (IsNull()) kind = Kind::Object;
    Expect(Kind::Object);
    const auto found = std::ranges::find(members, name, &Member::name);
    return found != members.end() ? found->value : members.emplace_back(Member{std::string(name), {}}).value;
}

void Json::Set(std::string_view name, Json value) { Edit(name) = std::move(value); }

void Json::Remove(std::string_view name) {
    std::erase_if(members, [name](const Member& member) { return member.name == name; });
}

// Numbers of different kinds compare as reals, so 1 equals 1.0. Two whole numbers also compare
// `integer`, which tells apart large ones whose reals round to the same value. Items must match in
// order; members may come in any order.
bool Json::operator==(const Json& other) const {
    if (IsNumber() && other.IsNumber() && kind != other.kind) return real == other.real;
    const auto shared = [&other](const Member& member) {
        return other.Has(member.name) && other[member.name] == member.value;
    };
    return kind == other.kind && integer == other.integer && real == other.real && text == other.text &&
           items == other.items && members.size() == other.members.size() && std::ranges::all_of(members, shared);
}

}  // namespace Torvane::Engine
