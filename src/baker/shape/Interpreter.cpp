/*
 * Runs parsed shape files statement by statement, giving each command a Call that holds its
 * evaluated values and the pen to draw with. Draw runs the palette in the global scope and then
 * the file in a scope of its own. Run hands each statement to Execute, which handles definitions
 * and variables itself, expands calls of definitions, and otherwise looks for a command. Blocks
 * and bodies come back to Run, so nesting in a script is recursion here. Each Call has its own
 * copy of the pen, so what a statement changes ends with it.
 */
#include "baker/shape/Interpreter.h"

namespace Torvane::Baker {
namespace {

// Counts blocks, bodies and files running inside one another, so the 101st level fails before
// endless recursion can use up the stack.
constexpr int kMaxDepth = 100;
/// The call's block is known inside a definition under this name.
constexpr const char* kChildren = "children";

using Names = std::vector<std::string_view>;

Names OptionNames(const Statement& statement, Names names = {}) {
    for (const Statement::Option& option : statement.options) names.push_back(option.name);
    return names;
}

/// The parameters of `define name a b=default`, in order.
Names Parameters(const Statement& definition) {
    Names names;
    for (size_t i = 1; i < definition.values.size(); ++i) names.push_back(definition.values[i].name);
    return OptionNames(definition, std::move(names));
}

void Define(const Statement& statement, Scope& scope) {
    const auto isName = [](const Expression& value) { return value.kind == Expression::Kind::Variable; };
    if (statement.values.empty() || !statement.block || !std::ranges::all_of(statement.values, isName))
        Fail("expected 'define name parameters {{ ... }}'");
    // The closure remembers the scope around the definition for Expand. Just this scope is checked
    // for the name, so an inner block may define it again.
    if (!scope.definitions.emplace(statement.values.front().name, Scope::Closure{&statement, &scope}).second)
        Fail("'{}' is already defined", statement.values.front().name);
}

}  // namespace

std::string Pen::Sided(const std::string& name) const {
    using namespace Engine::Strings;
    if (!swapSides) return name;
    // Replaces one way only, since doing both in turn would undo the first.
    return Contains(name, "Left") ? Replace(name, "Left", "Right") : Replace(name, "Right", "Left");
}

Interpreter::Interpreter(FileReader reader) : read(std::move(reader)) {
    globals.AddMathFunctions();
    AddFunction("rand", [this](std::span<const Value> range) {
        ExpectArguments(range, 2);
        return Value(random.Range(range[0].Number(), range[1].Number()));
    });
    AddFunction("pick", [this](std::span<const Value> choices) { return choices[random.Next() % choices.size()]; });
    AddStructureCommands(*this);
    AddShapeCommands(*this);
}

void Interpreter::AddPlainCommand(const std::string& name, Command command) {
    AddCommand(name, std::move(command));
    plainCommands.insert(name);
}

void Interpreter::Draw(const std::string& path, Sketch& sketch) {
    const Pen pen{&sketch};
    // The palette runs for the first sketch only; its names stay in the global scope for later
    // ones.
    Use("Shapes/Palette.shape", pen);
    Include(path, pen);
}

void Interpreter::Use(const std::string& path, const Pen& pen) {
    // Marked before it runs, so that files which use each other do not go round for ever. Running
    // in the global scope is what keeps the names for later files.
    if (used.insert(path).second) Run(Load(path), globals, pen);
}

void Interpreter::Include(const std::string& path, const Pen& pen) {
    Scope scope{&globals};
    Run(Load(path), scope, pen);
}

const Block& Interpreter::Load(const std::string& path) {
    const auto found = scripts.find(path);
    // A map leaves its entries in place when others are added, so running blocks and the
    // definitions that point into them stay valid while more files load.
    return found != scripts.end() ? found->second : scripts.emplace(path, ParseScript(read(path), path)).first->second;
}

void Interpreter::Run(const Block& block, Scope& scope, const Pen& pen) {
    if (++depth > kMaxDepth) Fail("blocks are nested too deeply; does a definition or a file use itself?");
    // Starts as true so that an `else` with no `if` before it in the block does nothing.
    bool lastConditionHeld = true;
    for (const Statement& statement : block) {
        try {
            Execute(statement, scope, pen, lastConditionHeld);
        } catch (const ScriptError&) {
            // The innermost statement has already given its place, which the outer ones must not
            // replace.
            throw;
        } catch (const Engine::Error& error) {
            throw ScriptError(statement.place, error.what());
        }
    }
    --depth;
}

void Interpreter::Execute(const Statement& statement, Scope& scope, const Pen& pen, bool& lastConditionHeld) {
    const std::string& name = statement.command;
    if (name == "define") return Define(statement, scope);
    if (name == "let") {
        const Statement::Option& variable = statement.options.front();
        // For a preset variable the expression is not even evaluated, so a `rand` in it draws no
        // number.
        if (!presets.contains(variable.name)) scope.variables[variable.name] = scope.Evaluate(variable.value);
        return;
    }
    if (name == "preset") return Preset(statement, scope);
    // Looked up before the commands, so a definition wins over a command of the same name.
    if (const Scope::Closure* definition = scope.Find(&Scope::definitions, name))
        return Expand(*definition, statement, scope, pen);

    // A plain command reserves all the options it is given, so none of them changes the pen.
    Call call(*this, statement, scope, pen, plainCommands.contains(name) ? OptionNames(statement) : Names());
    if (name == "if") {
        lastConditionHeld = call[0].Number() != 0;
        if (lastConditionHeld) call.RunBlock(call.pen);
    } else if (name == "else") {
        if (!lastConditionHeld) call.RunBlock(call.pen);
    } else if (const auto command = commands.find(name); command != commands.end()) {
        command->second(call);
    } else {
        Fail("unknown command '{}'", name);
    }
    // Has to follow the command, because options count as known once the command has asked for
    // them.
    call.RejectUnknownOptions();
}

void Interpreter::Preset(const Statement& statement, const Scope& scope) {
    for (const Statement::Option& variable : statement.options) {
        globals.variables[variable.name] = scope.Evaluate(variable.value);
        presets.insert(variable.name);
    }
}

void Interpreter::Expand(const Scope::Closure& definition, const Statement& statement, const Scope& scope,
                         const Pen& pen) {
    const Statement& body = *definition.statement;
    const auto names = statement.command == kChildren ? Names() : Parameters(body);
    Call call(*this, statement, scope, pen, names);
    if (call.values.size() > names.size()) Fail("'{}' takes at most {} values", statement.command, names.size());

    // The body sees the names around its definition, not those around the call.
    Scope inner{definition.scope};
    for (size_t i = 0; i < names.size(); ++i) {
        // With `define post h w=.2`, the call `post 3 w=.5` takes h from the values and w from the
        // options. An option for a parameter that a value has already filled is not asked for
        // here, so it is rejected below.
        const Value* given = i < call.values.size() ? &call.values[i] : call.Option(names[i]);
        const auto preset = std::ranges::find(body.options, names[i], &Statement::Option::name);
        if (!given && preset == body.options.end()) Fail("'{}' needs a value for '{}'", statement.command, names[i]);
        // Defaults are evaluated in order inside the new scope, so one may use the parameters
        // before it.
        inner.variables[std::string(names[i])] = given ? *given : inner.Evaluate(preset->value);
    }
    call.RejectUnknownOptions();
    // `children` runs the calling statement's block with the caller's names. It is not set again
    // while `children` itself expands, so a `children` inside that block means the one around the
    // caller instead of calling itself without end.
    if (statement.command != kChildren) inner.definitions[kChildren] = {&statement, &scope};
    if (body.block) Run(*body.block, inner, call.pen);
}

Call::Call(Interpreter& interpreter, const Statement& statement, const Scope& scope, const Pen& outer,
           std::span<const std::string_view> reserved)
    : interpreter(interpreter), pen(outer), statement(statement), scope(scope) {
    for (const Expression& value : statement.values) values.push_back(scope.Evaluate(value));
    for (const Statement::Option& option : statement.options)
        options.push_back({option.name, scope.Evaluate(option.value)});
    if (!options.empty()) ApplySharedOptions(reserved);
}

void Call::ApplySharedOptions(std::span<const std::string_view> reserved) {
    const auto shared = [&](std::string_view name) {
        // Reserved options are not asked for here, so they stay unknown until the command or
        // definition takes them.
        return std::ranges::find(reserved, name) == reserved.end() ? Option(name) : nullptr;
    };
    const auto vector = [&](std::string_view name, Vector3 fallback) {
        const Value* value = shared(name);
        return value ? value->Vector() : fallback;
    };
    const Vector3 angles = vector("rot", kZero) + kUp * vector("yaw", kZero);
    placement = Compose(vector("at", kZero), Euler(angles), vector("scale", kOne));
    pen.transform *= placement;
    pen.color = vector("color", pen.color);
    pen.grid = vector("grid", pen.grid);
    if (const Value* vary = shared("vary")) pen.vary = vary->Number();
    if (const Value* surface = shared("solid")) pen.surface = surface->Text();
    if (const Value* hidden = shared("hidden")) pen.hidden = hidden->Number() != 0;
    if (const Value* shade = shared("shade")) pen.castsShade = shade->Number() != 0;
    // `bind` starts a new binding and drops a blend set further out. `blend` keeps the bone that
    // it finds, so it has to come second.
    if (const Value* bone = shared("bind")) pen.binding = {bone->Text()};
    if (const Value* other = shared("blend")) pen.binding = {pen.binding.bone, other->Text(), Number("weight", .5f)};
    if (const Value* material = shared("material")) {
        const auto& known = interpreter.materials;
        const auto found = std::ranges::find(known, material->Text(), &SketchMaterial::name);
        if (found == known.end()) Fail("unknown material \"{}\"", material->Text());
        pen.material = static_cast<int>(found - known.begin());
    }
}

const Value& Call::operator[](size_t index) const {
    if (index >= values.size()) Fail("'{}' needs {} values", statement.command, index + 1);
    return values[index];
}

const Value* Call::Option(std::string_view name) {
    const auto found = std::ranges::find(options, name, &Given::name);
    if (found == options.end()) return nullptr;
    // Marks just the first option of that name, so a repeated one stays unasked and
    // RejectUnknownOptions reports it.
    found->asked = true;
    return &found->value;
}

Names Call::OptionNames() const { return Baker::OptionNames(statement); }

float Call::Number(std::string_view name, float fallback) { return Option(name) ? Option(name)->Number() : fallback; }

int Call::Integer(std::string_view name, int fallback) {
    return RoundToInt(Number(name, static_cast<float>(fallback)));
}

Vector2 Call::Pair(std::string_view name, Vector2 fallback) { return Option(name) ? Option(name)->Pair() : fallback; }

Vector3 Call::Vector(std::string_view name, Vector3 fallback) {
    return Option(name) ? Option(name)->Vector() : fallback;
}

std::string Call::Text(std::string_view name, std::string_view fallback) {
    return Option(name) ? Option(name)->Text() : std::string(fallback);
}

void Call::RunBlock(const Pen& with, const std::string& variable, const Value& value) const {
    if (!statement.block) return;
    // Each run gets a new scope, so what `let` sets in one run of a repeated block is gone in the
    // next.
    Scope inner{&scope};
    if (!variable.empty()) inner.variables[variable] = value;
    interpreter.Run(*statement.block, inner, with);
}

void Call::RejectUnknownOptions() const {
    const auto unknown = std::ranges::find(options, false, &Given::asked);
    if (unknown != options.end()) Fail("'{}' has no option '{}', or got it twice", statement.command, unknown->name);
}

}  // namespace Torvane::Baker
