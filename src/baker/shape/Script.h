#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "baker/shape/Value.h"

namespace Torvane::Baker {

struct Expression {
    enum class Kind { Constant, Variable, List, Operator, Function, Component };

    Kind kind = Kind::Constant;
    std::string name;  ///< Of the variable, operator, function or component.
    std::vector<Expression> operands;
    Value constant;
};

struct Statement {
    struct Option {
        std::string name;
        Expression value;
    };

    std::string command;
    std::vector<Expression> values;
    std::vector<Option> options;
    std::optional<std::vector<Statement>> block;
    std::string place;  ///< "file:line", for messages.
};

using Block = std::vector<Statement>;

/// A fault whose message already says where it is.
class ScriptError : public Engine::Error {
public:
    ScriptError(std::string_view place, std::string_view message) : Error(fmt::format("{}: {}", place, message)) {}
};

/// Parses a shape file; docs/content.md describes the language. `let a = b` arrives as the command with one option.
Block ParseScript(std::string_view source, std::string_view fileName);

}  // namespace Torvane::Baker
