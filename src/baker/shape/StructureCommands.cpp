/*
 * Registers the shape language's commands that nest other commands or set up their surroundings. A
 * command with a block hands RunBlock a pen, and where it changes transform, parent node or side
 * it does so on a copy, so its caller's pen stays as it was. Materials, lighting and the seed are
 * written to the interpreter or the sketch instead and outlast the command, so their order in a
 * script matters.
 */
#include "baker/shape/Interpreter.h"
#include "baker/shape/Primitives.h"

namespace Torvane::Baker {
namespace {

void AddNode(Call& call, bool isBone) {
    Pen pen = call.pen;
    // Only the translation is replaced; the pen's rotation and scale stay. On a swapped side x
    // changes sign, so 0.3,1,0 lands at -0.3,1,0.
    if (const Value* place = call.Option("world"))
        pen.transform[3] = Vector4(place->Vector() * Vector3(pen.swapSides ? -1 : 1, 1, 1), 1);
    // Stores the pen's old node index as the link before the pen moves on to the new node, so
    // nodes made in the block link to this one.
    pen.sketch->nodes.push_back({pen.Sided(call[0].Text()), pen.node, RigidPart(pen.transform), isBone});
    pen.node = static_cast<int>(pen.sketch->nodes.size()) - 1;
    call.RunBlock(pen);
}

void Mirror(Call& call) {
    const Primitives::Axis axis = Primitives::ParseAxis(call[0].Text());
    call.RunBlock(call.pen, "side", 1.f);
    Pen reflected = call.pen;
    // Negating a column reflects in the pen's own space, before its transform, so the mirror plane
    // passes through the pen's origin.
    reflected.transform[static_cast<int>(axis)] *= -1;
    // Toggled rather than set, so an x mirror inside another returns to the first side.
    reflected.swapSides ^= axis == Primitives::Axis::X;
    call.RunBlock(reflected, "side", -1.f);
}

void RepeatBlock(Call& call) {
    const Vector3 step = call.Vector("step", kZero);
    const Vector3 turn = call.Vector("turn", kZero);
    const std::string counter = call.Text("as", "i");
    for (int copy = 0; copy < RoundToInt(call[0].Number()); ++copy) {
        const auto i = static_cast<float>(copy);
        Pen pen = call.pen;
        // Starts afresh from the caller's pen, so copy 0 is unmoved and a step of 2,0,0 puts
        // copies at 0, 2 and 4, in a straight line whatever the turn.
        pen.transform *= Compose(step * i, Euler(turn * i), kOne);
        call.RunBlock(pen, counter, i);
    }
}

void Each(Call& call) {
    for (size_t i = 1; i < call.values.size(); ++i) call.RunBlock(call.pen, call[0].Text(), call[i]);
}

void DeclareMaterial(Call& call) {
    const SketchMaterial material{call[0].Text(), call.Number("alpha", 1), call.Number("glow", 0),
                                  call.Number("shine", 0), call.Vector("tint", kOne)};
    auto& known = call.interpreter.materials;
    // A known name is overwritten in its place, and options left out return to their defaults, not
    // to the earlier declaration's values.
    const auto found = std::ranges::find(known, material.name, &SketchMaterial::name);
    (found != known.end() ? *found : known.emplace_back()) = material;
}

void SetOcclusion(Call& call) {
    Lighting& lighting = call.pen.sketch->lighting;
    lighting.reach = call[0].Number();
    // Options left out keep the sketch's present values.
    lighting.strength = call.Number("strength", lighting.strength);
    lighting.roofShade = call.Number("roof", lighting.roofShade);
    lighting.sunShade = call.Number("shadow", lighting.sunShade);
    lighting.towardsSun = Normalized(call.Vector("sun", lighting.towardsSun));
    lighting.onGround = call.Integer("ground", lighting.onGround) != 0;
}

void AddLamp(Call& call) {
    call.pen.sketch->lighting.lamps.push_back(
        {Vector3(call.pen.transform[3]), SrgbToLinear(call.pen.color) * call.Number("power", 1), call[0].Number()});
}

}  // namespace

void AddStructureCommands(Interpreter& interpreter) {
    interpreter.AddCommand("group", [](Call& call) { call.RunBlock(call.pen); });
    interpreter.AddCommand("node", [](Call& call) { AddNode(call, false); });
    interpreter.AddCommand("bone", [](Call& call) { AddNode(call, true); });
    interpreter.AddCommand("mirror", Mirror);
    interpreter.AddCommand("repeat", RepeatBlock);
    interpreter.AddCommand("each", Each);
    interpreter.AddCommand("material", DeclareMaterial);
    interpreter.AddCommand("occlusion", SetOcclusion);
    interpreter.AddCommand("lamp", AddLamp);
    interpreter.AddCommand("use",
                           [](Call& call) { call.interpreter.Use("Shapes/" + call[0].Text() + ".shape", call.pen); });
    interpreter.AddCommand("include",
                           [](Call& call) { call.interpreter.Include(call[0].Text() + ".shape", call.pen); });
    interpreter.AddCommand("seed", [](Call& call) {
        call.interpreter.random = Engine::RandomSource(static_cast<uint64_t>(RoundToInt(call[0].Number())));
    });
}

}  // namespace Torvane::Baker
