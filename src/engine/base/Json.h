#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine {

/// A JSON value that is cheap to include. Objects keep their members in order. Asking for the wrong kind throws Error.
class Json {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Real, String, Array, Object };
    struct Member;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(std::int64_t value);
    template <std::integral T>
    Json(T value) : Json(static_cast<std::int64_t>(value)) {}
    Json(float value);  ///< Kept as its shortest decimal form, so 0.1f is written as 0.1.
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json Array(std::vector<Json> items = {});
    /// `Json::Object({{"id", 3}, {"name", name}})`.
    static Json Object(std::initializer_list<Member> members = {});
    /// Allows comments. The Error of a malformed or absurdly nested text starts with `origin`, such as a file's name.
    static Json Parse(std::string_view text, std::string_view origin = "JSON");
    /// On one line unless `indent` is given. Bytes that are not UTF-8 are replaced.
    std::string Dump(int indent = -1) const;

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    bool AsBool() const;
    std::int64_t AsInt64() const;  ///< Also takes a real without a fraction.
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;

    /// These give `fallback` for null, which is also what a missing member reads as.
    bool Or(bool fallback) const { return IsNull() ? fallback : AsBool(); }
    int Or(int fallback) const { return IsNull() ? fallback : AsInt(); }
    float Or(float fallback) const { return IsNull() ? fallback : AsFloat(); }
    double Or(double fallback) const { return IsNull() ? fallback : AsDouble(); }
    std::string Or(const char* fallback) const { return IsNull() ? fallback : AsString(); }

    /// Null counts as an empty array, and becomes one when changed.
    const std::vector<Json>& Items() const;
    std::vector<Json>& EditItems();
    void Add(Json item);
    const Json& At(std::size_t index) const;

    /// Null counts as an empty object, and becomes one when changed.
    const std::vector<Member>& Members() const;
    /// Null when there is no such member.
    const Json& operator[](std::string_view name) const;
    bool Has(std::string_view name) const;
    /// The member, added as null if it is missing.
    Json& Edit(std::string_view name);
    void Set(std::string_view name, Json value);
    void Remove(std::string_view name);

    bool operator==(const Json& other) const;

private:
    friend class JsonBuilder;

    void Expect(Kind expected) const;

    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<Member> members;
};

struct Json::Member {
    std::string name;
    Json value;
};

}  // namespace Torvane::Engine
