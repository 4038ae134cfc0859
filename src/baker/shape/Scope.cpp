/*
 * Computes the value of an expression tree and supplies the mathematical functions that it can
 * call. Evaluate works out the operands first and hands them to Join, Operate, Component or a
 * function found by its name. Arithmetic treats a number as a list of one, and both the operators
 * and the functions added here do their sums in Zip, which pairs two lists and rejects a result
 * that is not finite. Errors found along the way end in Fail.
 */
#include "baker/shape/Scope.h"

namespace Torvane::Baker {
namespace {

using Binary = float (*)(float, float);

/// Applies an operation number by number; a single number pairs with each of a list.
Value Zip(const Value& left, const Value& right, Binary operation) {
    const std::vector<float>& a = left.Numbers();
    const std::vector<float>& b = right.Numbers();
    if (a.size() != b.size() && a.size() != 1 && b.size() != 1)
        Fail("{} and {} differ in length", left.ToString(), right.ToString());
    std::vector<float> result(std::max(a.size(), b.size()));
    for (size_t i = 0; i < result.size(); ++i) {
        // The remainder repeats a single number along the other list, so 1,2,3 times 2 gives
        // 2,4,6. For equal lengths it changes nothing.
        result[i] = operation(a[i % a.size()], b[i % b.size()]);
        // Catches a division by zero or the root of a negative number here, before it can spread
        // into other values.
        if (!std::isfinite(result[i])) Fail("the result is not a number");
    }
    return Value(std::move(result));
}

Value Operate(std::string_view symbol, const Value& left, const Value& right) {
    static constexpr std::pair<std::string_view, Binary> kArithmetic[] = {{"+", [](float a, float b) { return a + b; }},
                                                                          {"-", [](float a, float b) { return a - b; }},
                                                                          {"*", [](float a, float b) { return a * b; }},
                                                                          {"/", [](float a, float b) { return a / b; }},
                                                                          {"%", [](float a, float b) { return Repeat(a, b); }},
                                                                          {"<", [](float a, float b) -> float { return a < b; }},
                                                                          {">", [](float a, float b) -> float { return a > b; }},
                                                                          {"<=", [](float a, float b) -> float { return a <= b; }},
                                                                          {">=", [](float a, float b) -> float { return a >= b; }}};
    // Equality compares the values as wholes and gives a single 1 or 0. The other comparisons go
    // number by number: 1,5 < 3 gives 1,0.
    if (symbol == "==" || symbol == "!=") return static_cast<float>((left == right) == (symbol == "=="));
    // Text on one side is enough to join the two, so this has to come before Zip, which works on
    // numbers only.
    if (symbol == "+" && (left.IsText() || right.IsText())) return Value(left.ToString() + right.ToString());
    // The symbol must be one of the table's, as the entry found is used directly.
    return Zip(left, right, std::ranges::find(kArithmetic, symbol, [](auto& entry) { return entry.first; })->second);
}

Value Join(std::span<const Value> items) {
    std::vector<float> numbers;
    // Lists within a list are flattened: the items 1,2 and 3 become 1,2,3.
    for (const Value& item : items) numbers.insert(numbers.end(), item.Numbers().begin(), item.Numbers().end());
    return Value(std::move(numbers));
}

Value Component(const Value& list, std::string_view name) {
    const size_t index = std::string_view("xyzw").find(name);
    // The length check is needed because find also accepts an empty name or a run such as "xy". An
    // unknown letter gives the largest index and fails like a .z on two numbers.
    if (name.size() != 1 || index >= list.Numbers().size()) Fail("{} has no .{}", list.ToString(), name);
    return list.Numbers()[index];
}

}  // namespace

void ExpectArguments(std::span<const Value> arguments, size_t count) {
    if (arguments.size() != count) Fail("the function takes {} values, not {}", count, arguments.size());
}

Value Scope::Evaluate(const Expression& expression) const {
    std::vector<Value> operands;
    operands.reserve(expression.operands.size());
    // Operands are evaluated before the kind is looked at, so both sides of an operator are always
    // worked out and an error in either ends the evaluation.
    for (const Expression& operand : expression.operands) operands.push_back(Evaluate(operand));
    switch (expression.kind) {
        case Expression::Kind::Constant: return expression.constant;
        case Expression::Kind::List: return Join(operands);
        // An operator must come with two operands, and a component with one.
        case Expression::Kind::Operator: return Operate(expression.name, operands[0], operands[1]);
        case Expression::Kind::Component: return Component(operands[0], expression.name);
        case Expression::Kind::Variable:
            if (const Value* value = Find(&Scope::variables, expression.name)) return *value;
            break;
        case Expression::Kind::Function:
            if (const Function* function = Find(&Scope::functions, expression.name)) return (*function)(operands);
            break;
    }
    // Reached only by a variable or function that Find did not turn up.
    Fail("unknown name '{}'", expression.name);
}

void Scope::AddMathFunctions() {
    const auto add = [this](const char* name, size_t count, Binary operation) {
        // Captures by copy, because the function outlives this call. An entry already under the
        // name is replaced.
        functions[name] = [=](std::span<const Value> arguments) {
            ExpectArguments(arguments, count);
            // With one argument, front and back are the same value, so the operation gets it twice
            // and ignores the second. The count is checked first because an empty span has
            // neither.
            return Zip(arguments.front(), arguments.back(), operation);
        };
    };
    // Angles are in degrees here and in atan2: sin of 90 is 1, and atan2 of 1 and 0 is 90.
    add("sin", 1, [](float a, float) { return std::sin(a * kDegToRad); });
    add("cos", 1, [](float a, float) { return std::cos(a * kDegToRad); });
    add("sqrt", 1, [](float a, float) { return std::sqrt(a); });
    add("abs", 1, [](float a, float) { return std::abs(a); });
    add("floor", 1, [](float a, float) { return std::floor(a); });
    add("atan2", 2, [](float a, float b) { return std::atan2(a, b) * kRadToDeg; });
    add("min", 2, [](float a, float b) { return std::min(a, b); });
    add("max", 2, [](float a, float b) { return std::max(a, b); });
    functions["mix"] = [](std::span<const Value> arguments) {
        ExpectArguments(arguments, 3);
        // Built from Operate so that lists mix number by number and a single share serves a whole
        // list: 10 and 20 with a share of .25 give 10 + 10 * .25 = 12.5. A share outside 0 to 1
        // carries on past the ends.
        return Operate("+", arguments[0], Operate("*", Operate("-", arguments[1], arguments[0]), arguments[2]));
    };
}

}  // namespace Torvane::Baker
