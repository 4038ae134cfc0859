#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Math.h"

namespace Torvane::Baker {

using namespace Engine::Math;
using Engine::Fail;
using Engine::Matrix4;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

/// What an expression of the shape language yields: a text, or a list of numbers. Asking for the wrong kind throws.
class Value {
public:
    Value(float number = 0) : content(std::vector{number}) {}
    Value(Vector3 vector) : content(std::vector{vector.x, vector.y, vector.z}) {}
    explicit Value(std::vector<float> numbers) : content(std::move(numbers)) {}
    explicit Value(std::string text) : content(std::move(text)) {}

    bool IsText() const { return std::holds_alternative<std::string>(content); }
    const std::string& Text() const;
    const std::vector<float>& Numbers() const;
    float Number() const;
    /// A single number stands for all components.
    Vector2 Pair() const;
    Vector3 Vector() const;
    /// The text, or the numbers written out, for joining to a text.
    std::string ToString() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::vector<float>, std::string> content;
};

}  // namespace Torvane::Baker
