/*
 * Turns the text of a script into a tree of statements by recursive descent, in one pass and
 * without a separate list of tokens. Statements call for arguments and these for expressions,
 * while a '{' or a '(' leads back to the outer levels. The methods share one view of the unread
 * text, which Take alone shortens, so that it can count the lines. The flag spacesAllowed decides
 * whether a blank ends an expression: it does between a command's arguments, but not after `let`,
 * in parentheses or among a function's arguments. The first fault throws a ScriptError.
 */
#include "baker/shape/Script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace Torvane::Baker {
namespace {

using Kind = Expression::Kind;

/// From the loosest binding to the tightest; where one operator begins with another, the longer comes first.
constexpr std::array<std::array<std::string_view, 6>, 3> kOperators{
    {{"<=", ">=", "==", "!=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}}};

// The cast is needed because std::isalpha is undefined for negative values, which a char outside
// ASCII can have.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Expression Constant(Value value) { return {Kind::Constant, {}, {}, std::move(value)}; }
Expression Compound(Kind kind, std::string_view name, std::vector<Expression> operands) {
    return {kind, std::string(name), std::move(operands), {}};
}

class Parser {
public:
    Parser(std::string_view text, std::string_view file) : rest(text), fileName(file) {}

    Block ParseFile() {
        Block block = ParseStatements();
        if (!rest.empty()) Fail("a '}' closes nothing");
        return block;
    }

private:
    [[noreturn]] void Fail(std::string_view message) const { throw ScriptError(Place(), message); }
    std::string Place() const { return fmt::format("{}:{}", fileName, line); }

    char Peek(size_t ahead = 0) const { return ahead < rest.size() ? rest[ahead] : '\0'; }

    std::string_view Take(size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        for (const char c : taken) line += c == '\n';
        return taken;
    }

    // Consumes the token only if it comes next; otherwise the text stays as it was, so
    // alternatives can be tried in turn.
    bool Accept(std::string_view token) { return rest.starts_with(token) && !Take(token.size()).empty(); }

    void Expect(std::string_view token) {
        if (!Accept(token)) Fail(fmt::format("expected '{}'", token));
    }

    /// Skips spaces, comments and continued line ends.
    void SkipBlanks() {
        // A bare line end is left standing because it ends a statement; only a backslash right
        // before it continues the line.
        while (Accept(" ") || Accept("\t") || Accept("\r") || Accept("\\\n")) {
        }
        // The line end behind a comment stays, so the statement still ends there. On the last line
        // find gives npos, and Take consumes all that is left.
        if (rest.starts_with("//")) Take(rest.find('\n'));
    }

    void SkipBlanksInExpression() {
        if (spacesAllowed) SkipBlanks();
    }

    size_t NameLength() const {
        if (!IsNameStart(Peek())) return 0;
        size_t length = 1;
        while (IsNameStart(Peek(length)) || IsDigit(Peek(length))) ++length;
        return length;
    }

    std::string ParseName() {
        if (NameLength() == 0) Fail(fmt::format("expected a name, not '{}'", rest.substr(0, 1)));
        return std::string(Take(NameLength()));
    }

    bool AtStatementEnd() const { return rest.empty() || Peek() == '\n' || Peek() == ';' || Peek() == '}'; }

    // Stops before a '}' or at the end of the text without judging which: ParseFile rejects a
    // leftover '}', and ParseStatement demands one after a block.
    Block ParseStatements() {
        Block block;
        for (SkipBlanks(); !rest.empty() && Peek() != '}'; SkipBlanks()) {
            if (!Accept("\n") && !Accept(";")) block.push_back(ParseStatement());
        }
        return block;
    }

    Statement ParseStatement() {
        Statement statement;
        statement.place = Place();
        statement.command = ParseName();
        if (statement.command == "let") {
            statement.options.push_back(ParseAssignment());
            return statement;
        }
        // A block finishes its statement, so another may follow the '}' directly. The '{' has to
        // stand on the command's line, since a line end would finish the statement first.
        for (SkipBlanks(); !AtStatementEnd(); SkipBlanks()) {
            if (Accept("{")) {
                statement.block = ParseStatements();
                Expect("}");
                break;
            }
            ParseArgument(statement);
        }
        return statement;
    }

    Statement::Option ParseAssignment() {
        SkipBlanks();
        std::string name = ParseName();
        SkipBlanks();
        Expect("=");
        Expression value = ParseWithSpaces();
        if (!AtStatementEnd()) Fail("expected the end of the statement");
        return {std::move(name), std::move(value)};
    }

    // `sides=8` is an option, but `a==b` is a value, hence the look at the character after the
    // '='. Blanks around the '=' are not accepted here, unlike in `let`.
    void ParseArgument(Statement& statement) {
        const size_t length = NameLength();
        if (length > 0 && Peek(length) == '=' && Peek(length + 1) != '=') {
            std::string name = ParseName();
            Expect("=");
            statement.options.push_back({std::move(name), ParseList()});
        } else {
            statement.values.push_back(ParseList());
        }
    }

    // Puts the former flag back instead of clearing it, so that in `(1 + (2) + 3)` blanks are
    // still allowed after the inner parenthesis.
    Expression ParseWithSpaces() {
        const bool before = std::exchange(spacesAllowed, true);
        Expression expression = ParseList();
        spacesAllowed = before;
        return expression;
    }

    std::vector<Expression> ParseItems() {
        std::vector<Expression> items;
        do items.push_back(ParseOperators(0));
        while (Accept(","));
        return items;
    }

    // `1,2,3` becomes a List of three operands, while a single item stays what it is, so `(5)` is
    // a number and not a list.
    Expression ParseList() {
        std::vector<Expression> items = ParseItems();
        return items.size() == 1 ? std::move(items.front()) : Compound(Kind::List, {}, std::move(items));
    }

    // Where blanks are allowed, this also skips those behind an operand, so callers find a ',', a
    // ')' or the statement's end at once.
    std::string_view AcceptOperator(size_t level) {
        SkipBlanksInExpression();
        // A comment may touch an operand, as in `8//sides`, and would otherwise be read as a
        // division.
        if (rest.starts_with("//")) return {};
        for (const std::string_view symbol : kOperators[level]) {
            if (Accept(symbol)) return symbol;
        }
        return {};
    }

    // Takes its operands from the next tighter level and folds them to the left: `8-2-1` is
    // (8-2)-1 = 5, and in `2+3*4` the product is complete before the sum receives it.
    Expression ParseOperators(size_t level) {
        if (level == kOperators.size()) return ParseOperand();
        Expression left = ParseOperators(level + 1);
        for (auto symbol = AcceptOperator(level); !symbol.empty(); symbol = AcceptOperator(level))
            left = Compound(Kind::Operator, symbol, {std::move(left), ParseOperators(level + 1)});
        return left;
    }

    // A leading minus becomes 0 - operand and covers one operand only: `-2*3` is (0-2)*3, while
    // `-a.x` negates the component. Between a command's arguments, `4-2` is one value and `4 -2`
    // is two.
    Expression ParseOperand() {
        SkipBlanksInExpression();
        if (Accept("-")) return Compound(Kind::Operator, "-", {Constant(0.f), ParseOperand()});
        Expression operand = ParsePrimary();
        if (Peek() == '.' && IsNameStart(Peek(1)) && Accept("."))
            return Compound(Kind::Component, ParseName(), {operand});
        return operand;
    }

    Expression ParsePrimary() {
        if (IsDigit(Peek()) || Peek() == '.') return Constant(ParseNumber());
        if (Accept("#")) return Constant(ParseColor());
        if (Peek() == '"' || Peek() == '\'') return Constant(Value(ParseText()));
        if (Accept("(")) {
            Expression inner = ParseWithSpaces();
            Expect(")");
            return inner;
        }
        const std::string name = ParseName();
        if (!Accept("(")) return Compound(Kind::Variable, name, {});
        const bool before = std::exchange(spacesAllowed, true);
        // ParseItems rather than ParseList, so that commas separate arguments; a list as one
        // argument needs its own parentheses, as in `f((1,2),3)`. An empty pair of parentheses is
        // a fault.
        std::vector<Expression> arguments = ParseItems();
        spacesAllowed = before;
        Expect(")");
        return Compound(Kind::Function, name, std::move(arguments));
    }

    float ParseNumber() {
        float number = 0;
        const auto [end, error] = std::from_chars(rest.begin(), rest.end(), number);
        if (error != std::errc()) Fail("malformed number");
        Take(static_cast<size_t>(end - rest.begin()));
        return number;
    }

    Vector3 ParseColor() {
        Vector3 color{};
        for (int channel = 0; channel < 3; ++channel) {
            const std::string_view digits = Take(2);
            unsigned level = 0;
            // Take returns fewer than two characters at the end of the text, and from_chars stops
            // early at anything but a hex digit, so both are checked. The digits 80 give 128 /
            // 255, about .502.
            if (digits.size() != 2 || std::from_chars(digits.begin(), digits.end(), level, 16).ptr != digits.end())
                Fail("a colour is written #rrggbb");
            color[channel] = static_cast<float>(level) / 255;
        }
        return color;
    }

    /// Single quotes serve for texts that contain double ones, such as JSON.
    std::string ParseText() {
        const char quote = Take(1).front();
        // There are no escapes: the text runs to the next quote of the same kind, across line ends
        // if need be.
        const size_t length = rest.find(quote);
        if (length == std::string_view::npos) Fail("a text is never closed");
        std::string text(Take(length));
        Take(1);
        return text;
    }

    std::string_view rest;
    std::string_view fileName;
    // The line of the first unread character, so a message names the place that parsing has
    // reached.
    int line = 1;
    bool spacesAllowed = false;
};

}  // namespace

Block ParseScript(std::string_view source, std::string_view fileName) { return Parser(source, fileName).ParseFile(); }

}  // namespace Torvane::Baker
