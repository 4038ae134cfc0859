#pragma once

#include <map>
#include <set>

#include "baker/shape/Scope.h"
#include "baker/shape/Sketch.h"
#include "engine/base/RandomSource.h"

namespace Torvane::Baker {

class Call;

/// What a statement inherits from those around it.
struct Pen {
    Sketch* sketch = nullptr;
    Matrix4 transform{1};  ///< To the sketch's space.
    int node = 0;
    Vector3 color{.8f};
    float vary = 0;
    int material = 0;
    Sketch::Binding binding;
    Vector3 grid{0};      ///< Size of the cells that faces are cut into; zero leaves them whole.
    std::string surface;  ///< Shapes collide as this surface; empty when they do not.
    bool hidden = false;
    bool castsShade = true;
    bool swapSides = false;

    /// The name as it reads on this side of the mirror.
    std::string Sided(const std::string& name) const;
};

/// Runs shape files, drawing into a sketch. Other kinds of source extend the language with commands of their own.
class Interpreter {
public:
    using Command = std::function<void(Call&)>;
    /// Gives the text of a file by its path under the content folder.
    using FileReader = std::function<std::string(const std::string& path)>;

    explicit Interpreter(FileReader reader);
    Interpreter(const Interpreter&) = delete;

    void AddCommand(std::string name, Command command) { commands[std::move(name)] = std::move(command); }
    /// For a command that gives `color`, `scale` and the other shared options meanings of its own.
    void AddPlainCommand(const std::string& name, Command command);
    void AddFunction(std::string name, Function function) { globals.functions[std::move(name)] = std::move(function); }
    /// Also known inside definitions, which a variable of a block is not.
    void SetGlobal(const std::string& name, Value value) { globals.variables[name] = std::move(value); }

    /// Runs the palette and then the file. Faults throw a ScriptError.
    void Draw(const std::string& path, Sketch& sketch);
    /// Runs a file, once, for the names that it defines.
    void Use(const std::string& path, const Pen& pen);
    void Include(const std::string& path, const Pen& pen);
    void Run(const Block& block, Scope& scope, const Pen& pen);

    std::vector<SketchMaterial> materials;  ///< What Polygon::material counts.
    Engine::RandomSource random{1};

private:
    const Block& Load(const std::string& path);
    void Execute(const Statement& statement, Scope& scope, const Pen& pen, bool& lastConditionHeld);
    void Preset(const Statement& statement, const Scope& scope);
    void Expand(const Scope::Closure& definition, const Statement& statement, const Scope& scope, const Pen& pen);

    FileReader read;
    Scope globals;
    Engine::StringMap<Command> commands;
    std::set<std::string> plainCommands;
    std::map<std::string, Block> scripts;
    std::set<std::string> used;
    std::set<std::string> presets;  ///< Variables that `let` leaves alone.
    int depth = 0;
};

/// One statement as its command sees it. An option that the command never asks for is reported as unknown.
class Call {
public:
    /// Applies the options that all statements share, except those named in `reserved`.
    Call(Interpreter& interpreter, const Statement& statement, const Scope& scope, const Pen& outer,
         std::span<const std::string_view> reserved = {});

    const Value& operator[](size_t index) const;
    /// Null when the option is not given.
    const Value* Option(std::string_view name);
    std::vector<std::string_view> OptionNames() const;
    float Number(std::string_view name, float fallback);
    int Integer(std::string_view name, int fallback);
    Vector2 Pair(std::string_view name, Vector2 fallback);
    Vector3 Vector(std::string_view name, Vector3 fallback);
    std::string Text(std::string_view name, std::string_view fallback = {});

    /// Runs the statement's block, if it has one, perhaps with one more variable.
    void RunBlock(const Pen& with, const std::string& variable = {}, const Value& value = {}) const;
    void RejectUnknownOptions() const;

    Interpreter& interpreter;
    std::vector<Value> values;
    Matrix4 placement{1};  ///< What `at`, `rot` and `scale` added to the pen's transform.
    Pen pen;

private:
    struct Given {
        std::string_view name;
        Value value;
        bool asked = false;
    };

    void ApplySharedOptions(std::span<const std::string_view> reserved);

    const Statement& statement;
    const Scope& scope;
    std::vector<Given> options;
};

/// `node`, `mirror`, `repeat`, `use`, `material` and the other commands that draw nothing themselves.
void AddStructureCommands(Interpreter& interpreter);
/// `box`, `lathe`, `loft` and the other shapes.
void AddShapeCommands(Interpreter& interpreter);

}  // namespace Torvane::Baker
