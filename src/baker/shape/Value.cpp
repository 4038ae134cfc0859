/*
 * Hands out a value's content as the kind its caller asks for, checking first so that a wrong kind
 * or count ends in Fail with the offending value written out.
 */
#include "baker/shape/Value.h"

#include <fmt/format.h>

namespace Torvane::Baker {
namespace {

template <int Size>
glm::vec<Size, float> Spread(const Value& value) {
    const auto& numbers = value.Numbers();
    // An empty list fails here too, which keeps the remainder below from dividing by zero.
    if (numbers.size() != 1 && numbers.size() != Size) Fail("expected {} numbers, not {}", Size, value.ToString());
    glm::vec<Size, float> result{};
    // With one number the remainder is 0 throughout, so 2 becomes 2,2,2.
    for (int i = 0; i < Size; ++i) result[i] = numbers[static_cast<size_t>(i) % numbers.size()];
    return result;
}

}  // namespace

const std::string& Value::Text() const {
    if (!IsText()) Fail("expected a text, not {}", ToString());
    return std::get<std::string>(content);
}

const std::vector<float>& Value::Numbers() const {
    if (IsText()) Fail("expected numbers, not \"{}\"", Text());
    return std::get<std::vector<float>>(content);
}

float Value::Number() const {
    if (Numbers().size() != 1) Fail("expected one number, not {}", ToString());
    return Numbers().front();
}

Vector2 Value::Pair() const { return Spread<2>(*this); }

Vector3 Value::Vector() const { return Spread<3>(*this); }

std::string Value::ToString() const { return IsText() ? Text() : fmt::format("{}", fmt::join(Numbers(), ",")); }

}  // namespace Torvane::Baker
