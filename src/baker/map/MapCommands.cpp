/*
 * Fills a MapPlan from the commands of a shape file. Objects nest through a stack that the object
 * and component commands share: an object stays on it while its block runs, then moves into its
 * parent or into the plan. A prop draws into a sketch of its own, and navigation and portrait
 * record requests that later steps carry out.
 */
#include <glm/matrix.hpp>
#include <memory>

#include "baker/map/MapPlan.h"
#include "baker/shape/Interpreter.h"
#include "engine/scene/Fields.h"

namespace Torvane::Baker {
namespace {

using Engine::Json;

/// The objects whose blocks are running, outermost first.
struct OpenObject {
    Json node;
    Matrix4 frame{1};
};

/// One number stays a number and several make an array; a text that reads as JSON is taken as that.
Json FieldValue(const Value& value) {
    if (!value.IsText()) return value.Numbers().size() == 1 ? Json(value.Number()) : Engine::ToJson(value.Numbers());
    const std::string& text = value.Text();
    // Only an exact true or false or the first character decides, so "[1,2]" becomes an array
    // while "12" stays a text.
    const bool isJson = text == "true" || text == "false" || text.starts_with('[') || text.starts_with('{');
    return isJson ? Json::Parse(text) : Json(text);
}

void AddObject(Call& call, MapPlan& plan, std::vector<OpenObject>& open) {
    const Matrix4 frame = RigidPart(call.pen.transform);
    Json node = Json::Object({{"name", call[0].Text()}});
    for (const char* property : {"extends", "layer", "tag"}) {
        if (const Value* value = call.Option(property)) node.Set(property, value->Text());
    }
    // Frames on the stack are in map space, but a node is stored relative to its parent:
    // unrotated, a parent at x = 10 and a child at x = 12 give the child x = 2.
    PlaceNode(node, open.empty() ? frame : glm::inverse(open.back().frame) * frame);
    open.push_back({std::move(node), frame});
    call.RunBlock(call.pen);
    // Nested objects push onto the same vector and may reallocate it, so the node is fetched from
    // the stack again. It must be popped before the next line, which takes the new back as the
    // parent.
    node = std::move(open.back().node);
    open.pop_back();
    (open.empty() ? plan.objects : open.back().node.Edit("children")).Add(std::move(node));
}

void AddComponent(Call& call, std::vector<OpenObject>& open) {
    if (open.empty()) Fail("a component belongs in an object");
    Json component = Json::Object({{"type", call[0].Text()}});
    for (const std::string_view name : call.OptionNames()) component.Set(name, FieldValue(*call.Option(name)));
    open.back().node.Edit("components").Add(std::move(component));
}

/// The block runs only the first time that the name is met.
void PlaceProp(Call& call, MapPlan& plan) {
    if (call.pen.sketch != &plan.scenery) Fail("a prop cannot hold another");
    // Placed() later writes scale as the lengths of the axes, which cannot carry a mirroring's
    // sign. Zero fails as well, so a flattened prop is refused.
    if (glm::determinant(call.pen.transform) <= 0) Fail("a prop cannot be mirrored");
    const auto [entry, isNew] = plan.props.try_emplace(call[0].Text());
    MapPlan::Prop& prop = entry->second;
    prop.streamed = call.Integer("stream", 0) != 0;
    prop.places.push_back(call.pen.transform);
    // The block gets a new pen instead of the caller's, so the sketch is in the prop's own space
    // and the placing is kept only in places. This pen's sketch is also what makes a nested prop
    // fail above.
    if (isNew) call.RunBlock(Pen{&prop.sketch});
}

void RequestNavigation(Call& call, MapPlan& plan) {
    Engine::NavMeshSettings settings;
    settings.cellSize = call.Number("cell", settings.cellSize);
    settings.cellHeight = settings.cellSize / 2;
    settings.agentRadius = call.Number("radius", settings.agentRadius);
    plan.navigation = {{call[0].Vector(), call[1].Vector()}, settings};
}

void RequestPortrait(Call& call, MapPlan& plan) {
    const Vector3 light = SrgbToLinear(call.Vector("light", kOne));
    plan.portrait = {.eye = call[0].Vector(),
                     .target = call[1].Vector(),
                     .towardsSun = Normalized(Vector3(-.55f, .72f, -.42f)),
                     .sunlight = light * Vector3(1.15f, 1.05f, .85f),
                     .skylight = light * Vector3(.5f, .6f, .72f),
                     .horizon = light * Vector3(.55f, .72f, .87f),
                     .zenith = light * Vector3(.07f, .26f, .72f),
                     .fogDensity = call.Number("fog", .001f)};
    Json viewpoint = Json::Object({{"name", "Viewpoint"}});
    PlaceNode(viewpoint, Compose(plan.portrait->eye, LookRotation(plan.portrait->target - plan.portrait->eye), kOne));
    plan.objects.Add(std::move(viewpoint));
}

}  // namespace

void PlaceNode(Json& node, const Matrix4& transform) {
    node.Set("position", Engine::ToJson(Vector3(transform[3])));
    // Column 2 is the forward axis and column 1 the up axis. Scale is not written here; a caller
    // that needs it sets it separately.
    node.Set("rotation", Engine::ToJson(EulerAngles(LookRotation(transform[2], transform[1]))));
}

void AddMapCommands(Interpreter& interpreter, MapPlan& plan) {
    // Both lambdas hold the stack, so it lives as long as the commands do. The plan is held by
    // reference and must outlive their use.
    const auto open = std::make_shared<std::vector<OpenObject>>();
    interpreter.AddCommand("object", [&plan, open](Call& call) { AddObject(call, plan, *open); });
    interpreter.AddPlainCommand("component", [open](Call& call) { AddComponent(call, *open); });
    interpreter.AddCommand("prop", [&plan](Call& call) { PlaceProp(call, plan); });
    interpreter.AddCommand("navigation", [&plan](Call& call) { RequestNavigation(call, plan); });
    interpreter.AddCommand("portrait", [&plan](Call& call) { RequestPortrait(call, plan); });
    AddLandscapeCommands(interpreter, plan.landscape);
}

}  // namespace Torvane::Baker
